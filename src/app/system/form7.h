#pragma once
// "Aggiungi colonna": a six-number column typed by hand, appended to the conditioned or to the
// reduced columns of the system in memory. Opened fresh and modal by ApriAggiungiColonna
// (accorpa_comandi.h); "OK" and "Annulla" (or closing the window) unload it.
#include <QDialog>
#include <QString>
#include <array>

#include "app/core/registro.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quintora {

class Contesto;

// The refusals of a column already in the set it is added to.
inline const QString MsgGiaNelleCondizionate =
    QStringLiteral("La colonna è già presente fra le colonne condizionate: non viene aggiunta una seconda volta.");
inline const QString MsgGiaNelleRidotte =
    QStringLiteral("La colonna è già presente fra le colonne ridotte: non viene aggiunta una seconda volta.");
// After a column added to the conditioned columns of a reduced system (title "Aggiungi colonna");
// when the reduction's guarantee no longer reaches it, a second line with the new description.
inline const QString MsgCondizionataNonGiocata =
    QStringLiteral("La colonna è stata aggiunta alle colonne condizionate. Il sistema ridotto gioca soltanto le "
                   "colonne ridotte: questa colonna non viene giocata, né controllata dallo spoglio, né contata "
                   "nel costo del sistema. Per giocarla aggiungerla alle ridotte.");
inline const QString MsgGaranziaNonPiuAl100 =
    QStringLiteral("Nessuna colonna ridotta garantisce i punti della riduzione sulla colonna aggiunta: il sistema "
                   "ora è descritto come \"%1\".");
// The refusal of "Aggiungi colonna" while the system is merged (title "Attenzione").
inline const QString MsgAggiuntaAccorpato =
    QStringLiteral("Impossibile aggiungere una colonna a un sistema accorpato: il sistema gioca le colonne "
                   "accorpate, e una colonna aggiunta non sarebbe giocata.\rDisaccorpare il sistema, aggiungere la "
                   "colonna e accorpare di nuovo.");

class Form7 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form7(Contesto& contesto);

    std::array<QLineEdit*, 6> Text1{};   // the six numbers, left to right (objectName Text1_0..Text1_5)
    QRadioButton* Option1 = nullptr;     // "Aggiungi alle condizionate", selected at opening
    QRadioButton* Option2 = nullptr;     // "Aggiungi alle ridotte"
    QPushButton* axButton1 = nullptr;    // "OK"
    QPushButton* axButton2 = nullptr;    // "Annulla"

    int ordineChiusura() const override { return 7; }

    // "OK": six distinct numbers 1..90, stored ascending; appended to the chosen set, panels and
    // cost (CostoSistema) updated, a row added to the column grid when it lists that set, the win
    // percentages (Form9) discarded; then the dialog closes. Added to the conditioned columns of a
    // reduced system, the column is not played: a message says so, and a guarantee "al 100%" it
    // breaks becomes "non al 100%" in the description.
    // A wrong box gets "Bisogna inserire 6 numeri da 1 a 90." and the focus, a column already in the
    // chosen set its refusal; nothing changes.
    void axButton1_Click();
    // "Annulla": closes the dialog, nothing changed.
    void axButton2_Click();

protected:
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
};

} // namespace quintora
