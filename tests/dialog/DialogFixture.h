#pragma once
// Fakes of every service the settings window uses, the default settings of an
// installation in /opt/frostlight/ and a desktop of 1920 x 1080 x 32 whose
// display offers a few modes. Restores the previous table afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog/SettingsBinding.h"
#include "dialog/SettingsIds.h"
#include "dialog/SettingsLayout.h"
#include "platform/picture/ImageRegistry.h"
#include "process/Process.h"
#include "settings/Settings.h"
#include "settings/TextTable.h"
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/FakeWindows.h"
#include "tests/settings/FakeServicesFixture.h"

namespace fl::test {

class DialogFixture : public FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    Sys().shell = &shell;
    Sys().displays = &displays;
    Sys().windows = &windows;
    BuildTextTable();
    displays.modes = {{1920, 1080, 32}, {1920, 1080, 32}, {1280, 1024, 32}, {1024, 768, 16},
                      {800, 600, 8},    {640, 480, 32},   {1024, 768, 32}};
    Settings = DefaultSettings("/opt/frostlight/");
    Images().Clear();
  }
  void TearDown() override {
    Images().Clear();
    FakeServicesTest::TearDown();
  }

  // Builds and fills the window from Settings.
  void Open() {
    ASSERT_TRUE(BuildSettingsWindow(0));
    FillSettingsWindow();
  }

  FakeControl& Control(int id) {
    FakeControl* control = windows.Find(settings_ids::kWindow, id);
    if (!control) ADD_FAILURE() << "no control " << id;
    return control ? *control : missing_;
  }

  // A user action: the step changes what the user changed, then the event comes.
  void User(EventKind kind, int control, std::function<void()> step = {}) {
    windows.Queue({kind, settings_ids::kWindow, control}, std::move(step));
  }
  // The field's whole text replaced (cleared, pasted over).
  void Type(int control, std::string text) {
    User(EventKind::Changed, control, [this, control, text] {
      Control(control).text = text;
      Control(control).selected = false;
    });
  }
  // One key: it replaces a selected text, else goes in at the end.
  void Key(int control, char key) {
    User(EventKind::Changed, control, [this, control, key] {
      FakeControl& field = Control(control);
      field.text = field.selected ? std::string(1, key) : field.text + key;
      field.selected = false;
    });
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const ShownBox& box : boxes.shown) texts.push_back(box.text);
    return texts;
  }
  bool ConfigWritten() const { return files.files.count(kConfigPath) > 0; }

  FakeShell shell;
  FakeDisplays displays;
  FakeWindows windows;

 private:
  FakeControl missing_;
};

}  // namespace fl::test
