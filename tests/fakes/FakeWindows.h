#pragma once
// Windows and controls held in memory: tests set up events and file answers,
// then look at what the program made of every control.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Windows.h"

namespace fl::test {

struct FakeControl {
  ControlPlan plan;
  int state = 0;
  std::string text;
  std::vector<std::string> entries;
  bool shown = true;
  bool enabled = true;
  int image = -1;
  int order = 0;  // creation order within its window
  bool selected = false;  // the whole text, until it is set again
};

struct FakeWindow {
  WindowPlan plan;
  bool shown = false;
  bool focused = false;
  std::map<int, FakeControl> controls;
};

class FakeWindows : public Windows {
 public:
  bool started = true;       // what Start answers
  bool failOpen = false;     // OpenWindow fails
  std::map<int, FakeWindow> windows;
  std::vector<int> closed;   // windows closed, in order
  // The user's actions, in order: each runs its step (to change control
  // states as the user would) and then delivers its event. When none is
  // left, WaitEvent answers Gone.
  std::deque<std::pair<WindowEvent, std::function<void()>>> scripted;
  std::vector<FileRequest> fileRequests;
  std::deque<std::optional<std::string>> fileAnswers;
  std::vector<bool> busyCalls;
  std::map<NativeWindow, NativeWindow> parents;
  NativeWindow unnamedOwner = 0;

  FakeControl* Find(int window, int control);
  FakeWindow* FindWindow(int window);
  // Queues a user action.
  void Queue(WindowEvent event, std::function<void()> act = {});

  bool Start() override { return started; }
  bool OpenWindow(const WindowPlan& plan) override;
  bool WindowExists(int window) override { return windows.count(window) > 0; }
  void ShowWindow(int window, bool shown) override;
  void FocusWindow(int window) override;
  void CloseWindow(int window) override;
  NativeWindow NativeId(int window) override { return WindowExists(window) ? 0x400000u + window : 0; }
  bool AddControl(int window, const ControlPlan& plan) override;
  bool ControlExists(int window, int control) override { return Find(window, control) != nullptr; }
  int State(int window, int control) override;
  void SetState(int window, int control, int state) override;
  std::string Text(int window, int control) override;
  void SetText(int window, int control, const std::string& text) override;
  void SelectText(int window, int control) override;
  void AddEntry(int window, int control, const std::string& text, int position) override;
  void ShowControl(int window, int control, bool shown) override;
  void EnableControl(int window, int control, bool enabled) override;
  void SetImage(int window, int control, int image) override;
  WindowEvent WaitEvent() override;
  std::optional<std::string> ChooseFile(int window, const FileRequest& request) override;
  void SetBusy(bool busy) override { busyCalls.push_back(busy); }
  NativeWindow ParentOf(NativeWindow window) override;
  NativeWindow UnnamedOwner() override { return unnamedOwner; }
  bool IsWindow(NativeWindow window) override { return window != 0 && parents.count(window) > 0; }
};

}  // namespace fl::test
