#pragma once
// What the windows below the main window may ask of it. The main window implements this interface;
// a window of core or of a subsystem reaches it through the registry, never by including the main
// window:
//
//     if (auto* p = contesto.trovaInterfaccia<FinestraPrincipale>()) p->AbilitaSalva(true);
//
// nullptr when the main window is not loaded (most window tests). Keep it small: one entry per
// thing a subsystem window really has to do to the main window.
#include <QString>

class QLabel;
class QTableView;
class QWidget;

namespace quintora {

class ModelloColonne;

class FinestraPrincipale {
public:
    virtual ~FinestraPrincipale() = default;

    // The title bar text ("Quintora 3.0 - " followed by the system's file name, or TitoloSenzaNome).
    virtual void ImpostaTitolo(const QString& titolo) = 0;
    // "Salva" of the File menu and the toolbar's "salva" button together.
    virtual void AbilitaSalva(bool abilita) = 0;
    // The seven top-level menus (the progress dialog disables them while it is loaded).
    virtual void AbilitaMenuPrincipali(bool abilita) = 0;
    // The check mark of the Condizioni menu's item of kind `tipo` (1..14).
    virtual void SegnaVoceCondizione(int tipo, bool segnata) = 0;

    // ---- the column grid, for the listing and emptying helpers of visualizzazione.h ----
    virtual QTableView* GrigliaColonne() = 0;
    virtual ModelloColonne* ModelloGriglia() = 0;
    // The count of listed columns under the grid.
    virtual QLabel* ConteggioGriglia() = 0;
    // The selection marker: whether the highlighted rows count as a selection.
    virtual bool SelezioneValida() const = 0;
    virtual void ImpostaSelezioneValida(bool valida) = 0;
    // Moves the focus off the grid and the forecast boxes (to the main window's hidden field).
    virtual void TogliFuoco() = 0;

    // ---- the forecast boxes, for the windows that set a forecast ----
    // Whether the box of `numero` (1..90) is ticked.
    virtual bool PronosticoSpuntato(int numero) const = 0;
    // Ticks or unticks the box of `numero`; a change runs the box's click handling.
    virtual void SpuntaPronostico(int numero, bool spuntato) = 0;
    // The count of forecast numbers beside the grid (lblNumeri).
    virtual void ImpostaConteggioPronostico(const QString& testo) = 0;

    // ---- the system, for opening a saved one ----
    // Empties the system as "Nuovo sistema" does after its question.
    virtual void SvuotaSistema() = 0;
};

} // namespace quintora
