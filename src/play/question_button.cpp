#include "play/question_button.hpp"
