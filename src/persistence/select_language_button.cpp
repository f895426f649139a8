#include "persistence/select_language_button.hpp"
