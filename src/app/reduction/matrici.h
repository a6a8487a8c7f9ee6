#pragma once
// The reduction matrices and crossword systems of the program's folder matrici, for their two
// dialogs (Form28, Form27): the list of matrices, the refresh of the folder from the matrices
// package, and the steps both dialogs share.
#include <QList>
#include <functional>
#include <QString>

#include "platform/cartella.h"  // CartellaMatrici
#include "platform/rete.h"

namespace quintora {

class Contesto;

// One entry of the matrix list: "Sistema 10 numeri, 30 colonne, garanzia 3 punti" and its file.
struct VoceMatrice {
    QString testo;
    QString file;  // name inside the folder matrici
};

// CaricaListaMatrici: the files of `cartella` whose name ends with ".mtr" (that case exactly), in
// name order, each listed by its three header lines as they stand. A file that can't be read or
// has fewer than three lines stops the listing: `voci` keeps the entries before it and `errore`
// says why. A missing folder gives an empty list. Header lines longer than a line can sensibly be
// are cut, so that a stray large file can't fill the memory.
bool LeggiListaMatrici(const QString& cartella, QList<VoceMatrice>& voci, QString& errore);

// The name of the downloaded package in the program folder.
inline constexpr const char* NomePacchettoMatrici = "quintora3_matrici.zip";
// Setting that holds the package's address.
inline constexpr const char* ImpostazioneIndirizzoMatrici = "indirizzo_matrici";
// A package larger than this is refused while it downloads.
inline constexpr qint64 LimitePacchettoMatrici = 32LL * 1024 * 1024;

// Caps on the package once expanded: any one file, all of them together, and how many files it
// may hold for matrici (the library is some eighty files).
inline constexpr qint64 LimiteVoceMatrici = LimitePacchettoMatrici;
inline constexpr qint64 LimiteEspansoMatrici = 4 * LimitePacchettoMatrici;
inline constexpr qint64 LimiteVociMatrici = 256;
// The folder, beside matrici, where a package is unpacked and checked, and where an install keeps
// the files it replaces and its record until it is complete.
inline constexpr const char* CartellaAppoggioMatrici = ".matrici-aggiornamento";
// The file, beside matrici, whose lock one install at a time holds.
inline constexpr const char* BloccoAggiornamentoMatrici = ".matrici-aggiornamento.blocco";

enum class EsitoPacchettoMatrici {
    Aggiornato,     // installed into matrici: "Aggiornamento completato"
    NonAggiornato,  // no address, a failed download, or a package refused: "Impossibile aggiornare le matrici."
    InCorso,        // another instance of the program is updating the matrices: nothing was done
    Interrotto,     // the player stopped the download: nothing changed
};

// Whether the package's entry `nome` is meant for matrici: a plain name (no folder part, not
// hidden) ending with ".mtr" or ".cru". Only those are unpacked, and each must then be a file
// of the library (engine/reduction/verifica_matrici.h).
bool VoceDelPacchettoMatrici(const QString& nome);

// Installs the package `pacchetto` into `cartella` (created when missing), all or nothing, one
// install at a time: while another process (or another call) holds the lock of
// BloccoAggiornamentoMatrici, InCorso and nothing is touched. First finishes or undoes an install
// that was interrupted (RiprendiInstallazioneMatrici). Then unpacks the entries meant for matrici
// (others are skipped unread; one whose name no file may have refuses the package) into
// CartellaAppoggioMatrici, within LimiteVoceMatrici each, LimiteEspansoMatrici in all and
// LimiteVociMatrici files; refuses a package that holds none (one
// whose matrices lie in a folder of it, or lead out of it, is told so);
// checks each with the library check, exhaustively within LavoroVerificaPacchetto for the whole
// package, and with the program's own matrix or crossword reader; only when every one passes,
// flushes them and their folder to disk (fsync), records the install and moves them in, each file
// it replaces set aside first. A failure while they move in puts everything back. NonAggiornato
// on any failure (a damaged archive, an unsafe entry, a cap passed, no matrix in it, a file
// refused, a write or a move that fails, no memory), with `motivo` saying why in a line or two
// ("10N_G5.mtr rifiutato: la garanzia non è rispettata"): `cartella` is then as it was, unless
// even putting it back failed, which `motivo` then says on a line of its own (the next start or
// install finishes or undoes it). At every instant, were the program killed or the power cut, the
// next start or install finds the library whole, old or new. Shows nothing.
EsitoPacchettoMatrici InstallaPacchettoMatrici(const QString& pacchetto, const QString& cartella, QString* motivo = nullptr);

// Finishes an install into `cartella` that was interrupted after it recorded its files (they were
// all checked: the new library goes in), or undoes one interrupted before (the files set aside go
// back), then removes CartellaAppoggioMatrici. Nothing set aside is deleted before it is back in
// place or replaced by its new file. Does nothing while another install holds the lock. False
// when something is left for the next try (a move that fails, the lock held). Shows nothing; the
// program runs it at start.
bool RiprendiInstallazioneMatrici(const QString& cartella);

// For tests: called before each change of the disk that an install or its recovery makes, with
// its ordinal from 1 (counted across calls); it may throw to stop the install there, as a kill
// would. An empty function removes it.
void ImpostaPassiInstallazioneMatrici(std::function<void(int passo)> passo);

// For tests: called with the path of each file or folder an install or its recovery has just
// flushed to disk (fsync). An empty function removes it.
void ImpostaSincronizzazioniMatrici(std::function<void(const QString& percorso)> sincronizzato);

// Takes the lock of the matrices' updates, downloads the package from the address of the
// database's setting into the program folder (ScaricaFile with `scaricamento`: its progress and
// the player's stop), installs it into matrici (as InstallaPacchettoMatrici) and deletes it. When
// something in the program folder holds the package's name and may not be replaced (a link, a
// named pipe), `motivo` names it and says why, and so it does when the package is refused.
// `verifica`, when given, is called once the package is downloaded, before it is checked and
// installed. Shows nothing.
EsitoPacchettoMatrici AggiornaPacchettoMatrici(const QString& connessione, const OpzioniScaricamento& scaricamento = {},
                                               QString* motivo = nullptr, const std::function<void()>& verifica = {});

// "AGGIORNA MATRICI" with its progress box: Form2, titled "Aggiornamento delle matrici", shows
// "Scaricamento in corso..." while the package downloads, modal while it lasts (the windows under
// it stay drawn and only the box takes input), and its stop button "Interrompi" ends it; then
// "Verifica delle matrici in corso..." while the package is checked and installed, the stop
// button disabled (that part can't be stopped).
EsitoPacchettoMatrici AggiornaPacchettoMatriciConAvanzamento(Contesto& c, QString* motivo = nullptr);

// Disables the active conditions before a ready system is applied: when any of the kinds 1..14 is
// active, asks "Ci sono delle condizioni attive, per applicare questo sistema verranno disattive."
// / "Proseguire?" and, on Yes, switches them off. False when the user answered No.
bool DisattivaCondizioniPerSistema(Contesto& c);

// What both dialogs do once a ready system has been read into the system in memory: the win
// percentages discarded, the system unsaved, `descrizione` set, the column grid emptied, panels 2
// to 4, and "Sistema applicato correttamente!".
void ConcludiSistemaApplicato(Contesto& c, const QString& descrizione);

} // namespace quintora
