#pragma once
// The reduction matrices and crossword systems of the program's folder matrici, for their two
// dialogs (Form28, Form27): the list of matrices, the refresh of the folder from the matrices
// package, and the steps both dialogs share.
#include <QList>
#include <QString>

#include "platform/cartella.h"  // CartellaMatrici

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

// Caps on the package once expanded: any one file, and all of them together.
inline constexpr qint64 LimiteVoceMatrici = LimitePacchettoMatrici;
inline constexpr qint64 LimiteEspansoMatrici = 4 * LimitePacchettoMatrici;
// The folder, beside matrici, where a package is unpacked and checked before it is installed.
inline constexpr const char* CartellaAppoggioMatrici = ".matrici-aggiornamento";

enum class EsitoPacchettoMatrici {
    Aggiornato,     // installed into matrici: "Aggiornamento completato"
    NonAggiornato,  // no address, a failed download, or a package refused: "Impossibile aggiornare le matrici."
};

// Whether the package's entry `nome` belongs in matrici: a plain name (no folder part) of a
// reduction matrix (".mtr") or of the file of one of the thirteen crossword systems.
bool VoceDelPacchettoMatrici(const QString& nome);

// Installs the package `pacchetto` into `cartella` (created when missing), all or nothing: its
// entries that belong in matrici (others are skipped unread) are unpacked into a folder beside it,
// CartellaAppoggioMatrici, within LimiteVoceMatrici each and LimiteEspansoMatrici in all; each is
// read back with the matrix or crossword reader; only when every one is accepted do they replace
// the files of the same name. False on any failure (a damaged archive, an unsafe entry, a size
// above a cap, a file its reader refuses, a write or a move that fails, no memory): `cartella` is
// then exactly as it was. Shows nothing.
bool InstallaPacchettoMatrici(const QString& pacchetto, const QString& cartella);

// Downloads the package from the address of the database's setting into the program folder,
// installs it into matrici (InstallaPacchettoMatrici) and deletes it. Shows nothing.
EsitoPacchettoMatrici AggiornaPacchettoMatrici(const QString& connessione);

// Disables the active conditions before a ready system is applied: when any of the kinds 1..14 is
// active, asks "Ci sono delle condizioni attive, per applicare questo sistema verranno disattive."
// / "Proseguire?" and, on Yes, switches them off. False when the user answered No.
bool DisattivaCondizioniPerSistema(Contesto& c);

// What both dialogs do once a ready system has been read into the system in memory: the win
// percentages discarded, the system unsaved, `descrizione` set, the column grid emptied, panels 2
// to 4, and "Sistema applicato correttamente!".
void ConcludiSistemaApplicato(Contesto& c, const QString& descrizione);

} // namespace quintora
