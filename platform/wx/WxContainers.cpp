// Tab panels, their pages and captioned frames.
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>

#include "platform/wx/GtkWidgets.h"
#include "platform/wx/WxControlKinds.h"

namespace fl {
namespace {

// Its state is the index of the selected page, as the notebook reports it.
class TabPanel : public WxControl {
 public:
  TabPanel(const ControlPlan& plan, wxNotebook* book) : WxControl(plan, book), book_(book) {}
  // The selected page.
  int State() override { return book_->GetSelection(); }
  // An index out of range is ignored: with 3 pages, a state of 3 or -1 changes nothing.
  // ChangeSelection switches pages without sending page-changing events.
  void SetState(int state) override {
    if (state >= 0 && static_cast<std::size_t>(state) < book_->GetPageCount()) book_->ChangeSelection(state);
  }

 private:
  wxNotebook* book_;
};

class TabPage : public WxControl {
 public:
  TabPage(const ControlPlan& plan, wxNotebook* book, wxPanel* page) : WxControl(plan, page), book_(book) {}
  // The derived destructor runs before WxControl's, so the page is detached from the notebook
  // first and only then destroyed by the base.
  ~TabPage() override {
    // A page leaves its notebook before it goes.
    if (widget_) {
      const int index = book_->FindPage(widget_);
      if (index != wxNOT_FOUND) book_->RemovePage(index);
    }
  }
  // MakeControl puts the controls planned on this page onto this panel.
  wxWindow* ClientArea() override { return widget_; }
  // Sets the tab's label instead of the panel's label, and only while the page is still in the
  // notebook.
  void SetText(const std::string& text) override {
    plan_.caption = text;
    const int index = book_->FindPage(widget_);
    if (index != wxNOT_FOUND) book_->SetPageText(index, wxString::FromUTF8(text));
  }
  // Does nothing, because the notebook shows and hides its pages according to the selection.
  void Show(bool) override {}

 private:
  wxNotebook* book_;
};

}  // namespace

std::unique_ptr<WxControl> MakeTabPanel(wxWindow* parent, const ControlPlan& plan) {
  auto* book = new wxNotebook(parent, wxID_ANY, Position(plan), Size(plan));
  gtk::ShowAllTabs(static_cast<GtkWidget*>(book->GetHandle()));
  return std::make_unique<TabPanel>(plan, book);
}

// Returns null unless the panel control's widget is a notebook. The page panel is a child of the
// notebook and is added at the end under the plan's caption.
std::unique_ptr<WxControl> MakeTabPage(WxControl* panel, const ControlPlan& plan) {
  auto* book = panel ? dynamic_cast<wxNotebook*>(panel->Widget()) : nullptr;
  if (!book) return nullptr;
  auto* page = new wxPanel(book, wxID_ANY);
  book->AddPage(page, wxString::FromUTF8(plan.caption));
  return std::make_unique<TabPage>(plan, book, page);
}

// A captioned frame has no state and no events, so the base control is enough.
std::unique_ptr<WxControl> MakeFrame(wxWindow* parent, const ControlPlan& plan) {
  auto* box = new wxStaticBox(parent, wxID_ANY, wxString::FromUTF8(plan.caption), Position(plan), Size(plan));
  return std::make_unique<WxControl>(plan, box);
}

}  // namespace fl
