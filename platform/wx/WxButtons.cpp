// Push buttons, image buttons and image boxes.
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/window.h>

#include "platform/wx/GtkWidgets.h"
#include "platform/wx/WxControlKinds.h"
#include "platform/wx/WxPictures.h"

namespace fl {
namespace {

class PushButton : public WxControl {
 public:
  PushButton(const ControlSpec& spec, wxButton* button, EventSink sink) : WxControl(spec, button), button_(button) {
    button_->Bind(wxEVT_BUTTON, [sink](wxCommandEvent&) { sink(EventKind::Pressed); });
  }
  void SetImage(int image) override {
    if (spec_.kind != ControlKind::ImageButton) return;
    spec_.image = image;
    const wxBitmap bitmap = RegisteredBitmap(image);
    button_->SetBitmap(bitmap.IsOk() ? bitmap : wxBitmap());
  }

 private:
  wxButton* button_;
};

// Draws its picture unscaled from the top left corner, cut at the control's
// edges; a toolkit image widget would grow to a larger picture.
class ImageBox : public WxControl {
 public:
  ImageBox(const ControlSpec& spec, wxWindow* canvas) : WxControl(spec, canvas) {
    canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(widget_);
      if (bitmap_.IsOk()) dc.DrawBitmap(bitmap_, 0, 0, true);
    });
    SetImage(spec.image);
  }
  void SetImage(int image) override {
    spec_.image = image;
    bitmap_ = RegisteredBitmap(image);
    if (widget_) widget_->Refresh();
  }

 private:
  wxBitmap bitmap_;
};

}  // namespace

std::unique_ptr<WxControl> MakePushButton(wxWindow* parent, const ControlSpec& spec, EventSink sink) {
  auto* button = new wxButton(parent, wxID_ANY, wxString::FromUTF8(spec.caption), Position(spec), Size(spec));
  if (spec.kind == ControlKind::DefaultButton) button->SetDefault();
  return std::make_unique<PushButton>(spec, button, std::move(sink));
}

std::unique_ptr<WxControl> MakeImageButton(wxWindow* parent, const ControlSpec& spec, EventSink sink) {
  auto* button = new wxButton(parent, wxID_ANY, wxString(), Position(spec), Size(spec), wxBU_EXACTFIT | wxBU_NOTEXT);
  gtk::MarkImageButton(static_cast<GtkWidget*>(button->GetHandle()));
  if (!spec.tooltip.empty()) button->SetToolTip(wxString::FromUTF8(spec.tooltip));
  auto control = std::make_unique<PushButton>(spec, button, std::move(sink));
  control->SetImage(spec.image);
  return control;
}

std::unique_ptr<WxControl> MakeImageBox(wxWindow* parent, const ControlSpec& spec) {
  auto* canvas = new wxWindow(parent, wxID_ANY, Position(spec), Size(spec), wxBORDER_NONE);
  return std::make_unique<ImageBox>(spec, canvas);
}

}  // namespace fl
