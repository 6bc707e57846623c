#pragma once
// The report window: previews the printout that its report form laid out, adds the line-diagram
// page and ends the document when it is first shown, prints a range of pages and saves the
// document as PDF. Its preview size and zoom are kept in the data folder's settings.
#include "reports/frmPrinter.h"

#include "platform/dialog/DialogBase.h"

#include <memory>

class QPushButton;
class ReportItemControls;

namespace print {
class PrintPreview;
}

class frmPrinterWindow : public DialogBase {
    Q_OBJECT
public:
    // Shows the report form given, or a fresh report form; the form's profile sets the layout.
    explicit frmPrinterWindow(QWidget* parent = nullptr, std::unique_ptr<frmPrinter> form = nullptr);
    ~frmPrinterWindow() override;

    // The report form whose document the window shows; openers set its properties, call Setup
    // and CreatePages, then Display.
    frmPrinter& Form() { return *m_form; }

    // Shows the window modally; unattended, it is only made visible and closed again at once.
    void Display(bool noPrompt);

    print::PrintPreview* vp() const { return m_vp; }
    QPushButton* cmdPrint() const { return m_print; }
    QPushButton* cmdPDF() const { return m_pdf; }
    QPushButton* cmdClose() const { return m_close; }

    // The buttons' work, callable without a click.
    void PrintDocument();
    void SaveAsPdf();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void Activate();
    void AddLineDiagramPage();
    void SavePreviewSettings();
    void RestorePreviewSettings();

    std::unique_ptr<ReportItemControls> m_controls;
    std::unique_ptr<frmPrinter> m_form;
    print::PrintPreview* m_vp;
    QPushButton* m_printSetup;
    QPushButton* m_setup;
    QPushButton* m_print;
    QPushButton* m_pdf;
    QPushButton* m_close;
    bool m_activated = false;
    bool m_shown = false;
    bool m_saved = false;
};
