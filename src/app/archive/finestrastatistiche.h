#pragma once
// What the twin windows of the number statistics share: the delay window Form15 ("RITARDI DEI
// NUMERI SULLE SESTINE VINCENTI") and the frequency window Form13 ("FREQUENZE DEI NUMERI SULLE
// SESTINE VINCENTI"). Both list the ninety numbers with a figure in MSFlexGrid1, the ranked list in
// Label3, the range in Option2 ("Esamina le ultime") / Option1 ("Esamina le prime") and Text1 (N),
// recompute with "RIELABORA", and lead to the forecast window and to the archive parameters.
// Each keeps the archive it computes on in `Table` (the draws in id order).
#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/conditions/form16.h"
#include "app/core/contesto.h"
#include "app/forecasts/form14.h"
#include "engine/archive/estrazione.h"
#include "engine/archive/statistiche.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quintora {

class Contesto;
class EvidenziaPulsanti;

class FinestraStatistiche : public QDialog {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;          // "RITARDI TOTALI DEI NUMERI " / "PRESENZE TOTALI DEI NUMERI "
    QFrame* Shape1 = nullptr;
    QLabel* Label7 = nullptr;          // "N°"
    QLabel* Label9 = nullptr;          // "RIT." / "FREQ."
    QTableWidget* MSFlexGrid1 = nullptr;
    QLabel* Label2 = nullptr;          // heading of the ranked list
    QLabel* Label3 = nullptr;          // the ranked list
    QRadioButton* Option2 = nullptr;   // "Esamina le ultime"
    QRadioButton* Option1 = nullptr;   // "Esamina le prime"
    QLineEdit* Text1 = nullptr;        // N
    QLabel* Label8 = nullptr;          // "SESTINE"
    QPushButton* axButton1 = nullptr;  // "RIELABORA"
    QPushButton* Command1 = nullptr;   // "Imposta un pronostico"
    QPushButton* Command2 = nullptr;   // "Visualizza parametri"
    QPushButton* axButton4 = nullptr;  // "Chiudi Finestra"
    EvidenziaPulsanti* evidenziazione = nullptr;

    // The archive the window computes on ("select * from sestine order by id"); its size is D.
    std::vector<Estrazione> Table;

    // Open the forecast window and the archive parameters; a test may replace them to watch the
    // call.
    std::function<void(Contesto&)> MostraForm14 = ApriPronostico;
    std::function<void(Contesto&)> MostraForm16 = MostraParametriSestine;

    // The range chosen in the window.
    Esamina Scelta() const;
    // The numeric value of Text1 (0 when empty).
    std::int32_t ValoreText1() const;

    // Lost focus of Text1: a value below 1 or above the size of Table becomes that size.
    void Text1_LostFocus();
    void Command1_Click();   // "Imposta un pronostico": the forecast window, at once
    void Command2_Click();   // "Visualizza parametri"

protected:
    struct Testi {
        const char* nome;
        QString titolo;
        QString label1;
        QString label9;
        int larghezzaLabel9;  // twips
        QString label2;
        int altoLabel2, altezzaLabel2;  // twips
    };
    FinestraStatistiche(Contesto& contesto, const Testi& testi);

    // Row k - 1 of the grid: " k" and the value (empty text for no value).
    void ScriviGriglia(const ValoriNumeri& valori, bool zeroVuoto);
    // 90 rows with the number column only.
    void ScriviColonnaNumeri();
    void ImpostaLarghezzeColonne();

    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;

    Contesto& contesto_;
};

} // namespace quintora
