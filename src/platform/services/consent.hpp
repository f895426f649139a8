#pragma once
// What the consent manager reports about the player's consent to personalised ads.

#include <string_view>

namespace aq {

// The numbers are the consent manager's codes; the names its texts (ConsentStatusName).
enum class ConsentStatus {
    Unknown = 0,
    NonPersonalized = 1,
    PartlyPersonalized = 2,
    Personalized = 3
};
enum class ConsentZone { Unknown = 0, None = 1, Gdpr = 2, Ccpa = 3 };

// Whether the consent dialog has to be shown; the numbers are the consent manager's codes.
enum class ConsentShouldShow { Unknown = 0, True = 1, False = 2 };

// "UNKNOWN", "TRUE" or "FALSE".
std::string_view ConsentShouldShowName(ConsentShouldShow value);
std::string_view ConsentStatusName(ConsentStatus status);
std::string_view ConsentZoneName(ConsentZone zone);

class Consent {
  public:
    Consent() = default;
    Consent(ConsentStatus status, ConsentZone zone) : status_(status), zone_(zone) {}

    ConsentStatus status() const { return status_; }
    ConsentZone zone() const { return zone_; }
    // Whether ads may be personalised.
    bool personalized() const { return status_ == ConsentStatus::Personalized; }

    friend bool operator==(const Consent&, const Consent&) = default;

  private:
    ConsentStatus status_ = ConsentStatus::Unknown;
    ConsentZone zone_ = ConsentZone::Unknown;
};

}  // namespace aq
