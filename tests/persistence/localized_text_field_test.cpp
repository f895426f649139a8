/*
 * Checks that a LocalizedTextField puts the text of its fieldId into the Text on the same object,
 * once, when that object first becomes active in a running engine. The fixture supplies a small
 * table, Label builds an object with both components, and a step of the headless application lets
 * the field do its work. The language must be chosen before that step, since later changes are not
 * followed.
 */
#include "persistence/localized_text_field.hpp"

#include <gtest/gtest.h>

#include <string>

#include "persistence/localizator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace aq {
namespace {

class LocalizedTextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Localizator::ResetForTesting();
        // The table is only put in place here; the first lookup reads it into texts.
        Localizator::csvFile = "id,English,Russian\nhello,Hello,Привет\nbye,Bye,Пока\n";
    }
    void TearDown() override {
        app_.engine().Clear();
        Localizator::ResetForTesting();
    }

    Text* Label(std::string id, std::string sceneText = "scene", bool active = true) {
        GameObject* object = app_.engine().CreateObject("Label");
        // The active state is set before the components are added, so an inactive label is never
        // active with a field on it. The id may follow AddComponent because the field does not use
        // it before the next step.
        object->SetActive(active);
        object->AddComponent<RectTransform>();
        Text* text = object->AddComponent<Text>();
        text->text = std::move(sceneText);
        object->AddComponent<LocalizedTextField>()->fieldId = std::move(id);
        return text;
    }

    HeadlessBackend app_;
};

TEST_F(LocalizedTextFieldTest, TheTextIsSetWhenTheLabelFirstBecomesActiveAndOnlyThen) {
    Localizator::SetSystemLanguage("Russian");
    Text* label = Label("hello", "scene", false);
    app_.Step();
    EXPECT_EQ(label->text, "scene");  // not active yet
    label->gameObject()->SetActive(true);
    app_.Step();
    EXPECT_EQ(label->text, "Привет");

    // Set once: later changes of the text or the language are not followed.
    label->text = "changed";
    Localizator::SetSystemLanguage("English");
    // Switching the object off and on again must not count as a first activation.
    label->gameObject()->SetActive(false);
    label->gameObject()->SetActive(true);
    app_.Frames(3);
    EXPECT_EQ(label->text, "changed");
}

TEST_F(LocalizedTextFieldTest, AnUnknownIdEmptiesTheLabelAndAnotherLanguageFallsBackToEnglish) {
    // The table has no German column, so "bye" comes from English. The id "nothing" is in no
    // column, and its empty result replaces the scene's text instead of leaving it.
    Localizator::SetSystemLanguage("German");
    Text* known = Label("bye");
    Text* unknown = Label("nothing");
    app_.Step();
    EXPECT_EQ(known->text, "Bye");
    EXPECT_EQ(unknown->text, "");
}

TEST_F(LocalizedTextFieldTest, AnObjectWithoutALabelIsLeftAlone) {
    GameObject* object = app_.engine().CreateObject("NoLabel");
    auto* field = object->AddComponent<LocalizedTextField>();
    field->fieldId = "hello";
    app_.Step();
    // The step has to pass without a Text to write to, and the field reports that it found none.
    EXPECT_EQ(field->textField(), nullptr);
}

}  // namespace
}  // namespace aq
