/*
 * Maps the consent codes to fixed texts. The views point at string literals, so they stay valid
 * for the whole run. The switches have no default, so a compiler can warn when a new enumerator is
 * left out.
 */
#include "platform/services/consent.hpp"

namespace aq {

std::string_view ConsentShouldShowName(ConsentShouldShow value) {
    switch (value) {
        case ConsentShouldShow::True:
            return "TRUE";
        case ConsentShouldShow::False:
            return "FALSE";
        case ConsentShouldShow::Unknown:
            // Leaves the switch for the shared return below, which also answers a number outside
            // the enum, such as 7.
            break;
    }
    return "UNKNOWN";
}

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NonPersonalized:
            return "NON_PERSONALIZED";
        case ConsentStatus::PartlyPersonalized:
            return "PARTLY_PERSONALIZED";
        case ConsentStatus::Personalized:
            return "PERSONALIZED";
        case ConsentStatus::Unknown:
            break;
    }
    return "UNKNOWN";
}

std::string_view ConsentZoneName(ConsentZone zone) {
    switch (zone) {
        case ConsentZone::None:
            return "NONE";
        case ConsentZone::Gdpr:
            return "GDPR";
        case ConsentZone::Ccpa:
            return "CCPA";
        case ConsentZone::Unknown:
            break;
    }
    return "UNKNOWN";
}

}  // namespace aq
