#include "platform/services/consent.hpp"

namespace aq {

std::string_view ConsentShouldShowName(ConsentShouldShow value) {
    switch (value) {
        case ConsentShouldShow::TRUE:
            return "TRUE";
        case ConsentShouldShow::FALSE:
            return "FALSE";
        case ConsentShouldShow::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NON_PERSONALIZED:
            return "NON_PERSONALIZED";
        case ConsentStatus::PARTLY_PERSONALIZED:
            return "PARTLY_PERSONALIZED";
        case ConsentStatus::PERSONALIZED:
            return "PERSONALIZED";
        case ConsentStatus::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

std::string_view ConsentZoneName(ConsentZone zone) {
    switch (zone) {
        case ConsentZone::NONE:
            return "NONE";
        case ConsentZone::GDPR:
            return "GDPR";
        case ConsentZone::CCPA:
            return "CCPA";
        case ConsentZone::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

}  // namespace aq
