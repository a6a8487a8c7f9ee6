#pragma once
// "Divisione in quote del sistema": the cost of the system divided into shares among participants
// recorded in table quotesistema, and the share report.
//
// The grid is read-only: rows change only through "Aggiungi quota", "Elimina quota" and "Resetta
// quote", with their checks. The number of shares is locked while participants are recorded.
#include <QDialog>
#include <QString>
#include <vector>

#include "app/core/registro.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quintora {

class Contesto;

// One row of quotesistema.
struct Partecipante {
    qint64 id = 0;  // the row's rowid
    QString quotesistema, nominativo, telefono, numeroquote, percentuale;
};

// The rows of quotesistema in name order (empty when the table can't be read).
std::vector<Partecipante> LeggiPartecipanti();

class Form23 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form23(Contesto& contesto);
    void Form_Load() override;
    int ordineChiusura() const override { return 23; }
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
    void rileggi();
    Contesto& contesto_;
    std::vector<Partecipante> righe_;
};

} // namespace quintora
