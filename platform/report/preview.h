#pragma once

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

#include "platform/report/document.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "platform/report/search.h"

class QAction;
class QIcon;
class QToolBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace report {

class PageView;

// The modal preview of a closed listing: one page at a time on white paper, page navigation and
// zoom, and buttons to print, save, load, search, write a PDF and mail it. Every button has a
// tooltip and a shortcut. No error leaves it: what fails is told in a box.
class Preview : public QDialog {
    Q_OBJECT

  public:
    Preview(Document doc, PrinterChoice& printer, QWidget* parent = nullptr);
    ~Preview() override;

    // Shows the listing and returns when the operator closes the preview.
    static void present(QWidget* parent, Document&& doc, PrinterChoice& printer);

    // Test hooks, so no test waits on a modal window.
    struct Hooks {
        // Runs once the modal preview is up; a test inspects it there and closes it.
        std::function<void(Preview&)> opened;
        // Stands in for the file dialogs: gets the suggested path, gives the chosen one (empty
        // for cancel).
        std::function<QString(const QString& suggested)> fileName;
        // Stands in for the print dialog: may change the request; false for cancel.
        std::function<bool(PrintRequest&)> printDialog;
    };
    static Hooks& hooks();

    const Document& document() const { return doc_; }
    int pageNumber() const;  // from 1
    int pageCount() const { return doc_.pageCount(); }
    void goToPage(int number);
    // The zoom steps offered, in percent.
    static constexpr int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
    int zoom() const;
    void setZoom(int percent);
    // The page's width fills the window's (Width), or the whole page shows (Page); the zoom then
    // follows the window's size until another zoom is chosen.
    enum class Fit { None, Width, Page };
    void setFit(Fit fit);
    Fit fit() const { return fit_; }
    // The zoom at which the page fits the room the preview has for it.
    int fitZoom(Fit fit) const;
    // The button groups, which wrap into as many rows as the window's width needs.
    QWidget* toolBar() const { return toolBar_; }
    QAction* action(const QString& objectName) const;
    PageView* pageView() const { return view_; }

    // Finds the word from the top; then the next place, round to the top after the last.
    bool find(const QString& word);
    bool findNext();
    std::optional<Hit> currentHit() const { return hit_; }

    // The buttons' work.
    void print();
    void save();
    void load();
    void exportPdf();
    void mail();
    void startSearch();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildToolBar();
    QToolBar* toolGroup(QWidget* bar, const char* name);
    // The next zoom step above or below the present zoom.
    int steppedZoom(bool larger) const;
    // What the zoom list holds for a fit (the zoom steps hold their percent).
    static int fitData(Fit fit);
    void showZoom();
    QAction* addButton(QToolBar* bar, const char* name, const QString& text,
                       const QKeySequence& key, const QIcon& icon, std::function<void()> work);
    void documentChanged();
    void showHit();
    void updateNavigation();
    QString askFile(bool saving, const QString& suggested, const QString& filter);
    // Runs a button's work; a failure is shown in a box and goes no further.
    void guarded(const std::function<void()>& work);

    Document doc_;
    PrinterChoice& printer_;
    std::optional<Hit> hit_;
    QString word_;
    Fit fit_ = Fit::None;

    QWidget* toolBar_ = nullptr;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QHash<QString, QAction*> actions_;
};

}  // namespace report
