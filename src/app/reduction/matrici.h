#pragma once
// The reduction matrices and crossword systems of the program's folder matrici, for their two
// dialogs (Form28, Form27): the list of matrices, the refresh of the folder from the matrices
// package, and the steps both dialogs share.
#include <QList>
#include <QString>

namespace quintora {

class Contesto;

// The folder matrici of the program folder.
QString CartellaMatrici();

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

enum class EsitoPacchettoMatrici {
    Aggiornato,         // extracted into matrici: "Aggiornamento completato"
    NonScaricato,       // no address, or the download failed: "Impossibile aggiornare le matrici."
    NonEstratto,        // the extraction failed and said so itself
};

// True for a plain matrix file name: no folder part, ending with ".mtr" or ".cru".
bool NomeFileMatrice(const QString& nome);

// Downloads the package from the address of the database's setting into the program folder,
// extracts its plain .mtr and .cru files into matrici (other entries are skipped, nothing is
// written outside the folder) and deletes the package. An extraction failure is reported through
// the message layer ("Impossibile effettuare unzip!").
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
