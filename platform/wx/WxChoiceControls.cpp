// Combo boxes, track bars, check boxes and option buttons.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

#include <algorithm>

#include "platform/wx/WxControlKinds.h"

namespace fl {
namespace {

class ComboBox : public WxControl {
 public:
  ComboBox(const ControlPlan& plan, wxChoice* list, EventSink sink) : WxControl(plan, list), list_(list) {
    list_->Bind(wxEVT_CHOICE, [sink](wxCommandEvent&) { sink(EventKind::Changed); });
  }
  int State() override { return list_->GetSelection(); }
  void SetState(int state) override {
    const bool inRange = state >= 0 && static_cast<unsigned>(state) < list_->GetCount();
    list_->SetSelection(inRange ? state : wxNOT_FOUND);
  }
  std::string Text() override { return list_->GetStringSelection().utf8_string(); }
  void SetText(const std::string& text) override {
    list_->SetSelection(list_->FindString(wxString::FromUTF8(text), true));
  }
  void AddEntry(const std::string& text, int position) override {
    const wxString entry = wxString::FromUTF8(text);
    if (position < 0 || static_cast<unsigned>(position) >= list_->GetCount()) {
      list_->Append(entry);
    } else {
      list_->Insert(entry, static_cast<unsigned>(position));
    }
  }

 private:
  wxChoice* list_;
};

class TrackBar : public WxControl {
 public:
  TrackBar(const ControlPlan& plan, wxSlider* slider, EventSink sink) : WxControl(plan, slider), slider_(slider) {
    // Every step, also while the thumb is dragged.
    slider_->Bind(wxEVT_SLIDER, [sink](wxCommandEvent&) { sink(EventKind::Changed); });
  }
  int State() override { return slider_->GetValue(); }
  void SetState(int state) override { slider_->SetValue(std::clamp(state, plan_.minimum, plan_.maximum)); }

 private:
  wxSlider* slider_;
};

// Check boxes and option buttons: 1 checked or selected, 0 not.
template <typename Box>
class TwoState : public WxControl {
 public:
  TwoState(const ControlPlan& plan, Box* box, const wxEventTypeTag<wxCommandEvent>& clicked, EventSink sink) : WxControl(plan, box), box_(box) {
    box_->Bind(clicked, [sink](wxCommandEvent&) { sink(EventKind::Toggled); });
  }
  int State() override { return box_->GetValue() ? 1 : 0; }
  void SetState(int state) override { box_->SetValue(state != 0); }

 private:
  Box* box_;
};

// GTK cannot clear a radio button, only select another of its group. So each
// group starts with a hidden button of its own: selecting it clears the group,
// and it holds the selection while the program has selected none.
class OptionButton : public TwoState<wxRadioButton> {
 public:
  OptionButton(const ControlPlan& plan, wxRadioButton* button, EventSink sink)
      : TwoState(plan, button, wxEVT_RADIOBUTTON, std::move(sink)), button_(button) {}
  void SetState(int state) override {
    if (state) {
      button_->SetValue(true);
    } else if (button_->GetValue()) {
      if (auto* none = static_cast<wxRadioButton*>(button_->GetClientData())) none->SetValue(true);
    }
  }

 private:
  wxRadioButton* button_;
};

// The hidden first button of the group the next option button on `parent`
// joins, or nullptr when there is none.
wxRadioButton* GroupBefore(wxWindow* parent) {
  for (auto node = parent->GetChildren().GetLast(); node; node = node->GetPrevious()) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(node->GetData())) {
      return static_cast<wxRadioButton*>(radio->GetClientData());
    }
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<WxControl> MakeOptionButton(wxWindow* parent, const ControlPlan& plan, EventSink sink) {
  wxRadioButton* none = plan.groupStart ? nullptr : GroupBefore(parent);
  if (!none) {
    none = new wxRadioButton(parent, wxID_ANY, wxString(), Position(plan), wxSize(1, 1), wxRB_GROUP);
    none->Hide();
  }
  // Without a flag it joins the group of the radio button made before it.
  auto* button = new wxRadioButton(parent, wxID_ANY, wxString::FromUTF8(plan.caption), Position(plan), Size(plan));
  button->SetClientData(none);
  none->SetClientData(none);
  button->SetValue(false);
  return std::make_unique<OptionButton>(plan, button, std::move(sink));
}

std::unique_ptr<WxControl> MakeComboBox(wxWindow* parent, const ControlPlan& plan, EventSink sink) {
  auto* list = new wxChoice(parent, wxID_ANY, Position(plan), Size(plan));
  return std::make_unique<ComboBox>(plan, list, std::move(sink));
}

std::unique_ptr<WxControl> MakeTrackBar(wxWindow* parent, const ControlPlan& plan, EventSink sink) {
  const int maximum = std::max(plan.minimum, plan.maximum);
  long style = wxSL_HORIZONTAL;
  if (plan.ticks) style |= wxSL_AUTOTICKS;
  auto* slider = new wxSlider(parent, wxID_ANY, plan.minimum, plan.minimum, maximum, Position(plan), Size(plan), style);
  if (plan.ticks) slider->SetTickFreq(1);
  ControlPlan ordered = plan;
  ordered.maximum = maximum;
  return std::make_unique<TrackBar>(ordered, slider, std::move(sink));
}

std::unique_ptr<WxControl> MakeCheckBox(wxWindow* parent, const ControlPlan& plan, EventSink sink) {
  auto* box = new wxCheckBox(parent, wxID_ANY, wxString::FromUTF8(plan.caption), Position(plan), Size(plan));
  return std::make_unique<TwoState<wxCheckBox>>(plan, box, wxEVT_CHECKBOX, std::move(sink));
}



}  // namespace fl
