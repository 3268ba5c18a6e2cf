// Labels and single-line text fields.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/WxControlKinds.h"

namespace fl {
namespace {

class Label : public WxControl {
 public:
  Label(const ControlPlan& plan, wxStaticText* text) : WxControl(plan, text), text_(text) { Fill(); }
  void SetText(const std::string& text) override {
    plan_.caption = text;
    Fill();
  }

 private:
  // Breaks the text into lines that fit the label's width; the caption is
  // kept as given so that Text() answers what was set.
  void Fill() {
    text_->SetLabel(wxString::FromUTF8(plan_.caption));
    text_->Wrap(plan_.rect.width);
  }
  wxStaticText* text_;
};

class TextField : public WxControl {
 public:
  TextField(const ControlPlan& plan, wxTextCtrl* field, EventSink sink) : WxControl(plan, field), field_(field) {
    field_->Bind(wxEVT_TEXT, [sink](wxCommandEvent&) { sink(EventKind::Changed); });
  }
  std::string Text() override { return field_->GetValue().utf8_string(); }
  void SetText(const std::string& text) override { field_->ChangeValue(wxString::FromUTF8(text)); }
  void SelectText() override { field_->SelectAll(); }

 private:
  wxTextCtrl* field_;
};

}  // namespace

std::unique_ptr<WxControl> MakeLabel(wxWindow* parent, const ControlPlan& plan) {
  auto* text = new wxStaticText(parent, wxID_ANY, wxString(), Position(plan), Size(plan), wxST_NO_AUTORESIZE);
  return std::make_unique<Label>(plan, text);
}

std::unique_ptr<WxControl> MakeTextField(wxWindow* parent, const ControlPlan& plan, EventSink sink) {
  auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), Position(plan), Size(plan));
  return std::make_unique<TextField>(plan, field, std::move(sink));
}

}  // namespace fl
