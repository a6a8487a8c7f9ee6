#pragma once
// src/app/core: what every window stands on: this context and the window registry, the progress
// dialog Form2, the outcome box Form5, the file progress box Form17, the column grid model and its
// listing helpers, what the windows share (frame, position, buttons, hourglass, the system's shares,
// the program-folder services), and FinestraPrincipale, the main window as the other windows see it. Includes no other src/app folder.
//
// The application context: what the original program kept in program-wide variables and in its
// forms collection. One Contesto lives for the whole run (main.cpp creates it; each test builds a
// fresh one). It owns
//   * the system in memory (`sistema()`, engine type Sistema) and the condition parameters
//     (`parametri()`, engine type ParametriCondizioni);
//   * the window registry (registro.h): every form is created, reached and destroyed only through
//     carica<F>() / scarica<F>() / caricata<F>() / trova<F>() of this object;
//   * the system's current file name (the file name kept by the main window's file dialog);
//   * the run's settings (Impostazioni) that tests change.
//
// Forms take the context in their constructor and keep a reference to it; they reach each other
// through it, e.g. `contesto_.carica<Form3>()->chkAttivo[k - 1] = false;`. The main window is
// reached through its interface: `if (auto* p = contesto_.trovaInterfaccia<FinestraPrincipale>())`
// (finestra_principale.h).
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/registro.h"
#include "engine/archive/statistiche.h"
#include "engine/conditions/parametri.h"
#include "engine/core/casuale.h"
#include "engine/core/sistema.h"
#include "engine/reduction/riduzione.h"

namespace quintora {

class InvioSulPulsante;
struct CondizioniDelleColonne;

// Outcome of a save command ("Salva con nome...").
enum class EsitoSalvataggio { Salvato, Annullato, Fallito };

struct Impostazioni {
    // Skips the splash's 2-second pause (tests).
    bool saltaPausaSplash = false;
    // Run when the main window ends the program (main.cpp: leave the event loop). Nothing by default,
    // so that a test's event loops are left alone. Not run when the Contesto itself is destroyed.
    std::function<void()> allaFineProgramma;
};

class Contesto {
public:
    explicit Contesto(Impostazioni impostazioni = {});
    ~Contesto();
    Contesto(const Contesto&) = delete;
    Contesto& operator=(const Contesto&) = delete;

    Sistema& sistema() { return sistema_; }
    ParametriCondizioni& parametri() { return parametri_; }
    // The shared number statistics and rankings (StatisticheNumeri, ClassificaNumeri, ConteggioNumeri).
    StatisticheArchivio& statistiche() { return statistiche_; }
    // Archive range examined by the archive parameters when conditions are suggested.
    std::int16_t EsameDa = 0, EsameTotale = 0;
    // The working parameters of the reduction engine (RiduzioneAl100, LivelloCompressione).
    ParametriRiduzione& parametriRiduzione() { return parametriRiduzione_; }
    Impostazioni& impostazioni() { return impostazioni_; }
    // The program's one random generator (the forecast dialog seeds it at every "Ok").
    GeneratoreCasuale& casuale() { return casuale_; }

    template <class F> F* carica() { return registro_.carica<F>(); }
    template <class F> void scarica() { registro_.scarica<F>(); }
    template <class F> bool caricata() const { return registro_.caricata<F>(); }
    template <class F> F* trova() const { return registro_.trova<F>(); }
    template <class I> I* trovaInterfaccia() const { return registro_.trovaInterfaccia<I>(); }
    RegistroFinestre& registro() { return registro_; }

    // The system's columns changed, or are about to change under a command that has started: a
    // development, a reduction of any kind, a matrix or a crossword applied, columns deleted or
    // added by hand, a merge or its undoing, a system opened, emptied or replaced by a generated
    // forecast. No win percentages are computed any more (PercentualiCalcolate), and every loaded
    // window holding results of the columns forgets them (the checking window its counts, total
    // and lists; the win percentages unload). The one call each such command makes.
    void AnnunciaColonneCambiate();

    // The conditions the columns in memory were made with (app/conditions/condizioni_colonne.h);
    // empty until a development or an opening fixes them.
    std::shared_ptr<const CondizioniDelleColonne> condizioniColonne;

    // The system's current file name: set by saving and opening, emptied by "Nuovo sistema".
    QString NomeFileSistema;

    // The shares of the system when table quotesistema could not be made to hold them (a database
    // that is read-only or locked by another program): they wait here, in the table's order, until
    // the table takes them (quote_sistema.h). Empty while the table holds the system's shares.
    // Each row: its five fields, a field without a value empty (the saved file's RigaQuote).
    std::optional<std::vector<std::array<std::optional<std::string>, 5>>> QuoteInSospeso;

    // The save-as command run by the main menu and by the save questions of "Nuovo sistema", of the
    // exit and of opening a system. The main window sets the saved-system file's "Salva con nome..."
    // when it is created; tests replace it to script an outcome.
    std::function<EsitoSalvataggio(Contesto&)> SalvaConNome;

    // Ends the program (runs Impostazioni::allaFineProgramma). From then on the program is ending:
    // closing its windows is part of that, not a request of the user.
    void TerminaProgramma();
    bool ProgrammaInChiusura() const { return inChiusura_; }

private:
    Sistema sistema_;
    ParametriCondizioni parametri_;
    StatisticheArchivio statistiche_;
    ParametriRiduzione parametriRiduzione_;
    Impostazioni impostazioni_;
    GeneratoreCasuale casuale_;
    bool inChiusura_ = false;
    std::unique_ptr<InvioSulPulsante> invio_;  // Enter presses the focused button
    // Last: destroyed first, while the system and the parameters still exist for the unload steps.
    RegistroFinestre registro_;
};

} // namespace quintora
