// Labels and single-line text fields.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/WxControlKinds.h"

namespace fl {
namespace {

class Label : public WxControl {
 public:
  Label(const ControlSpec& spec, wxStaticText* text) : WxControl(spec, text), text_(text) { Fill(); }
  void SetText(const std::string& text) override {
    spec_.caption = text;
    Fill();
  }

 private:
  // Breaks the text into lines that fit the label's width; the caption is
  // kept as given so that Text() answers what was set.
  void Fill() {
    text_->SetLabel(wxString::FromUTF8(spec_.caption));
    text_->Wrap(spec_.rect.width);
  }
  wxStaticText* text_;
};

class TextField : public WxControl {
 public:
  TextField(const ControlSpec& spec, wxTextCtrl* field, EventSink sink) : WxControl(spec, field), field_(field) {
    field_->Bind(wxEVT_TEXT, [sink](wxCommandEvent&) { sink(EventKind::Changed); });
  }
  std::string Text() override { return field_->GetValue().utf8_string(); }
  void SetText(const std::string& text) override { field_->ChangeValue(wxString::FromUTF8(text)); }

 private:
  wxTextCtrl* field_;
};

}  // namespace

std::unique_ptr<WxControl> MakeLabel(wxWindow* parent, const ControlSpec& spec) {
  auto* text = new wxStaticText(parent, wxID_ANY, wxString(), Position(spec), Size(spec), wxST_NO_AUTORESIZE);
  return std::make_unique<Label>(spec, text);
}

std::unique_ptr<WxControl> MakeTextField(wxWindow* parent, const ControlSpec& spec, EventSink sink) {
  auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), Position(spec), Size(spec));
  return std::make_unique<TextField>(spec, field, std::move(sink));
}

}  // namespace fl
