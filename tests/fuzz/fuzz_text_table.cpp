// The interface text table as the game reads assets/Languages.csv: splitting, the table and
// the look-ups.

#include <cstddef>
#include <cstdint>
#include <string>

#include "persistence/localizator.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    aq::Localizator::ResetForTesting();
    aq::Localizator::csvFile = std::string(reinterpret_cast<const char*>(data), size);
    aq::Localizator::FillArray();
    (void)aq::Localizator::Problem();
    for (const auto& [language, texts] : aq::Localizator::texts) {
        aq::Localizator::SetSystemLanguage(language);
        for (const auto& [id, text] : texts) {
            if (aq::Localizator::GetText(id) != text) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
