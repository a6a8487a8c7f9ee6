#pragma once
// The print preview: the control PrinterPreview (a document of the printing layer with its viewer)
// and its host window frmPrintView "Anteprima di stampa su tabulato".
//
// A report loads the host (hidden), draws on PrinterPreview1->documento(), closes it with EndDoc()
// and calls PrinterPreview1->ShowReport(), which shows the host modal on page 1 at 100% and returns
// when the host is closed. Closing the host, or "Stampa" once it has printed every page, unloads
// it; unloading destroys the document and its page store.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/core/registro.h"
#include "platform/documento_stampa.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace quintora {

class Contesto;

// The page box: plays the page on view over its whole area.
class PaginaVista : public QWidget {
    Q_OBJECT
public:
    explicit PaginaVista(QWidget* padre);
    void mostra(PaginaRegistrata pagina);
    const PaginaRegistrata& pagina() const { return pagina_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    PaginaRegistrata pagina_;
};

class PrinterPreview : public QWidget {
    Q_OBJECT
public:
    explicit PrinterPreview(QWidget* padre = nullptr);

    DocumentoStampa& documento() { return documento_; }

    QFrame* frame_bottoni = nullptr;
    QPushButton* btn_Begin = nullptr;         // "<<"
    QPushButton* btn_Prec = nullptr;          // "<"
    QLabel* txt_Pagina = nullptr;             // "p/P"
    QPushButton* btn_Succ = nullptr;          // ">"
    QPushButton* btn_End = nullptr;           // ">>"
    QLabel* Label1 = nullptr;                 // "Zoom"
    QComboBox* cmb_Zoom = nullptr;            // "200%" .. "20%"
    QLabel* Label2 = nullptr;                 // "Vai a"
    QLineEdit* txt_VaiA = nullptr;
    QPushButton* btn_stampaPagina = nullptr;  // "Stampa Pagina"
    QPushButton* btn_stampa = nullptr;        // "Stampa"
    QScrollArea* area = nullptr;              // the scroll bars HS and VS around the page box
    PaginaVista* PCT = nullptr;

    // Page 1 at 100%, then the host shown modal; does nothing before EndDoc.
    void ShowReport();
    // Shows page p (1..Pages()); false, leaving the page on view, when it can't be read.
    bool ShowPage(std::int32_t pagina);
    // Prints page p (0: the page on view) as one print job.
    bool PrintPage(std::int32_t pagina = 0);
    // Hides the host, prints every page in order, one job each, and unloads the host.
    void PrintReport();
    bool stampaInCorso() const { return stampaInCorso_; }

    void btn_Begin_Click();
    void btn_Prec_Click();
    void btn_Succ_Click();
    void btn_End_Click();
    void cmb_Zoom_Click();
    // Enter in the go-to box.
    void txt_VaiA_Invio();

    // What the document is, for the titles of its print jobs: "tabulato" gives "Quintora 3.0 -
    // tabulato, pagina 2 di 5". Set by whoever fills the document.
    QString cosaStampata;

    // Set by the host: show it modal, hide it, unload it.
    std::function<void()> mostraOspite, nascondiOspite, scaricaOspite;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void aggiornaEtichetta();
    QString titoloPagina(std::int32_t pagina) const;
    DocumentoStampa documento_;
    bool stampaInCorso_ = false;
};

class frmPrintView : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit frmPrintView(Contesto& contesto);
    PrinterPreview* PrinterPreview1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    Contesto& contesto_;
};

// The host's preview control, loading the host hidden when it is not loaded.
PrinterPreview& AnteprimaDiStampa(Contesto& c);

} // namespace quintora
