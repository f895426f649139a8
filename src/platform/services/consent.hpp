#pragma once
// What the consent manager reports about the player's consent to personalised ads.

#include <string_view>

namespace aq {

enum class ConsentStatus {
    UNKNOWN = 0,
    NON_PERSONALIZED = 1,
    PARTLY_PERSONALIZED = 2,
    PERSONALIZED = 3
};
enum class ConsentZone { UNKNOWN = 0, NONE = 1, GDPR = 2, CCPA = 3 };

// Whether the consent dialog has to be shown; the numbers are the consent manager's codes.
enum class ConsentShouldShow { UNKNOWN = 0, TRUE = 1, FALSE = 2 };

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
    bool personalized() const { return status_ == ConsentStatus::PERSONALIZED; }

    friend bool operator==(const Consent&, const Consent&) = default;

  private:
    ConsentStatus status_ = ConsentStatus::UNKNOWN;
    ConsentZone zone_ = ConsentZone::UNKNOWN;
};

}  // namespace aq
