#pragma once
// "Divisione in quote del sistema": the cost of the system divided into shares among participants,
// and the share report.
//
// The window shows and edits the shares of the system in memory (quote_sistema.h): the rows of
// table quotesistema, or those waiting in memory while the database can't take them. Every change
// replaces the system's shares as a whole, in the table or, failing that, in memory, so that it
// reaches the saved file either way; only a change marks the system unsaved. When the shares can't
// be read at all the window says so and does not open.
//
// The grid is read-only: rows change only through "Aggiungi quota", "Elimina quota" and "Resetta
// quote", with their checks. The number of shares is locked while participants are recorded.
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "app/core/registro.h"
#include "app/core/quote_sistema.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quintora {

class Contesto;

// One share of the system, as the grid shows it (a field without a value empty).
struct Partecipante {
    std::size_t indice = 0;  // its place among the system's shares
    QString quotesistema, nominativo, telefono, numeroquote, percentuale;
};

// The refusal of "Aggiungi quota" when the number of shares is more than the program holds.
inline const QString MsgTroppeQuote =
    QStringLiteral("Il numero di quote in cui dividere il sistema non può superare 2.147.483.647.");

class Form23 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form23(Contesto& contesto);
    void Form_Load() override;
    int ordineChiusura() const override { return 23; }
    // Shows the window modal; when the system's shares could not be read, says why instead and
    // unloads it.
    void MostraModale();

    QLineEdit* Text1 = nullptr;          // number of shares
    QLabel* lblCostoQuota = nullptr;
    QLabel* lblQuoteLibere = nullptr;
    QPushButton* axButton1 = nullptr;    // "Aggiungi quota"
    QPushButton* axButton2 = nullptr;    // "Elimina quota"
    QPushButton* axButton3 = nullptr;    // "Stampa quote"
    QPushButton* axButton4 = nullptr;    // "Resetta quote"
    QPushButton* axButton5 = nullptr;    // "Chiudi finestra"
    QTableWidget* DBGrid1 = nullptr;

    // The system's shares in name order, as the grid and the report show them.
    const std::vector<Partecipante>& partecipanti() const { return righe_; }

    void CalcolaQuota();
    void RefresQuoteDisponibili();
    // Each time the window becomes active.
    void Form_Activate();
    void axButton1_Click();
    void axButton2_Click();
    void axButton3_Click();
    void axButton4_Click();
    void axButton5_Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override { axButton5_Click(); }

private:
    // Shows `quote_` in the grid, in name order.
    void mostra();
    // Makes `nuove` the system's shares and shows them; the system is no longer saved.
    void cambia(std::vector<RigaQuote> nuove);
    Contesto& contesto_;
    std::vector<RigaQuote> quote_;     // the system's shares in their own order
    std::optional<QString> illeggibili_;  // why they could not be read, if so
    std::vector<Partecipante> righe_;
};

} // namespace quintora
