#pragma once
// "Percentuali di vincita del sistema": how well the reduced columns cover the draws (left: every
// conditioned column as the draw; right: every set of 5, 4, 3 or 2 forecast numbers as the forecast
// part of the draw), and the minimum guarantee. The whole computation runs in the load, under the
// progress dialog; "CHIUDI" only hides the window, which keeps its figures (figure()) for the next
// opening and for the listing; unloading it clears PercentualiCalcolate. A change of the columns
// unloads it; one that comes while it computes (at a progress point, where the event loop runs)
// stops the computation and unloads the window once it has ended, as does any other unload asked
// meanwhile through Scarta(). A computation stopped with the progress dialog's stop button shows
// the rows it finished; the others stay empty, the guarantee reads "non calcolata" when the left
// panel was not finished, and lblInterrotto says that the computation was stopped.
#include <QDialog>
#include <array>

#include "app/core/registro.h"
#include "engine/checking/percentuali.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace quintora {

class Contesto;

class Form9 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form9(Contesto& contesto);

    QGroupBox* FrameSinistra = nullptr;  // "Con 6 punti in pronostico"
    QGroupBox* FrameDestra = nullptr;    // "Con minimo punti in pronostico"
    // Indices as the window numbers them: lblPerc and lblPuntiMax 0..4 on the left (rows 6..2) and
    // 6..9 on the right (rows 5..2), index 5 absent (nullptr); lblPuntiMin 1..4 on the left (rows
    // 5..2), 0 and 5..7 on the right (rows 5..2).
    std::array<QLabel*, 10> lblPerc{};
    std::array<QLabel*, 10> lblPuntiMax{};
    std::array<QLabel*, 8> lblPuntiMin{};
    QLabel* lblGaranzia = nullptr;       // "Garanzia di vincita:  nessuna" until computed
    QLabel* lblInterrotto = nullptr;     // shown only after a stop
    QPushButton* axButton1 = nullptr;    // "CHIUDI"

    int ordineChiusura() const override { return 9; }
    // Runs the five phases and writes the labels.
    void Form_Load() override;
    // PercentualiCalcolate goes back to false.
    void Form_Unload() override;
    // Figures of columns that are gone: the window unloads (Scarta).
    void ColonneCambiate() override;
    // Unloads the window, or, while it computes, stops the computation and unloads it at its end.
    void Scarta();
    bool inCalcolo() const { return inCalcolo_; }

    void axButton1_Click();
    void MostraModale();

    // The figures of the last computation, for the listing (rows not computed have calcolata false).
    const FigurePercentuali& figure() const { return figure_; }
    EsitoPercentuali esito() const { return esito_; }

    // "Garanzia minima:  1/5".
    static QString TestoGaranzia(std::int32_t colonne, std::int32_t punti);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ScriviFigure();

    Contesto& contesto_;
    FigurePercentuali figure_;
    EsitoPercentuali esito_ = EsitoPercentuali::Completo;
    bool inCalcolo_ = false;
    bool daScartare_ = false;  // unload asked while computing
};

// The menu item "Percentuali di vincita": refuses without conditioned or without reduced columns,
// otherwise shows Form9 modal (computing only when it is not loaded).
void MostraPercentualiVincita(Contesto& c);

} // namespace quintora
