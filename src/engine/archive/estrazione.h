#pragma once
// One archived draw and the pure rules that every writer of the archive keeps: six distinct numbers
// 1..90 in ascending order, a jolly 1..90, the even count, odd count and sum of the six, ids 1..N
// without gaps in archive order. Dates are ISO text "YYYY-MM-DD".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quintora {

// A row of table sestine as the statistics read it.
struct Estrazione {
    std::int32_t id = 0;
    std::string estrazione;              // date of the draw, "YYYY-MM-DD"
    std::array<std::int16_t, 8> num{};   // num[1]..num[6] the six numbers, num[7] the jolly; num[0] unused

    // True when one of num[1]..num[6] equals n (the jolly takes no part).
    bool contiene(int n) const;
};

// A number field of the archive as read from the database, range-checked: a value outside
// 0..90 (a damaged row, or a value too large for the field) reads as 0, which every reader
// takes as "no number" and skips.
std::int16_t NumeroArchiviato(long long valore);

// True when the six numbers are six distinct numbers 1..90, in any order.
bool SeiNumeriValidi(const std::array<std::int16_t, 6>& numeri);

// Even count, odd count and sum of the six numbers (fields Pari, DisPari, somma).
struct ParametriSestina {
    std::int16_t Pari = 0;
    std::int16_t DisPari = 0;
    std::int16_t somma = 0;
};
ParametriSestina CalcolaParametri(const std::array<std::int16_t, 6>& numeri);
ParametriSestina CalcolaParametri(const Estrazione& e);

// Six distinct numbers 1..90 and a jolly 1..90 (this check alone lets the jolly equal one of the
// six; the hand entry refuses that after it). Returns the six in ascending order, or nothing when
// the rule is broken.
std::optional<std::array<std::int16_t, 6>> ValidaSestina(const std::array<int, 6>& numeri, int jolly);

// True when the row keeps the archive's rules for one draw: num[1..6] ascending, distinct, 1..90,
// num[7] in 1..90 and a real ISO date.
bool EstrazioneValida(const Estrazione& e);

// Checks the whole archive in id order: ids 1..N without gaps or repeats and every draw valid.
// Returns the empty text when it holds, otherwise a description of the first fault.
std::string VerificaArchivio(const std::vector<Estrazione>& archivio);

// The id of a new draw: the highest id + 1, or 1 for an empty archive.
std::int32_t ProssimoId(const std::vector<Estrazione>& archivio);

// True when the text is a real calendar date in the form "YYYY-MM-DD".
bool DataISOValida(const std::string& data);

// "YYYY-MM-DD" as the player reads it, "DD/MM/YYYY".
std::string DataLeggibile(const std::string& iso);

// The day of the game's first draw: no draw of the archive is earlier.
inline constexpr const char* PrimaEstrazione = "1997-12-03";

// ---- Hand entry of a draw ----
inline const char* const MsgErroreNumeri = "Errore nell'inserimento dei numeri, verificare.";
inline const char* const MsgErroreData = "Errore nell'inserimento della data, verificare.";
// The line under MsgErroreNumeri when the six numbers are right and the jolly is not.
inline const char* const MsgJollyMancante = "Manca il jolly: scrivere il jolly estratto, un numero da 1 a 90 diverso dai sei.";
inline const char* const MsgJollyNonValido = "Il jolly deve essere un numero da 1 a 90 diverso dai sei numeri.";

// The number that a text begins with (leading blanks skipped); 0 when it begins with no digit.
int NumeroIniziale(const std::string& testo);

// Day, month and year as typed (no leading zero needed) to an ISO date, or nothing when they don't
// make a real date. A year of four digits is read as it stands; one of one or two digits is its last
// digits: 00..96 are 2000..2096, 97..99 are 1997..1999 (the archive starts in December 1997). A
// year of three digits is no year.
std::optional<std::string> DataDaGiornoMeseAnno(const std::string& giorno, const std::string& mese,
                                                const std::string& anno);

// What the hand entry appends: the six numbers sorted, the jolly, the date and the parameters.
// On a bad entry `errore` holds the message to show, checked in this order: MsgErroreNumeri for the
// six numbers, MsgErroreNumeri with MsgJollyMancante or MsgJollyNonValido on a line of its own for
// the jolly (missing; beyond 1..90 or one of the six), MsgErroreData; nothing else is meaningful.
struct EsitoInserimento {
    std::string errore;
    Estrazione estrazione;   // id left 0: the writer takes ProssimoId
    ParametriSestina parametri;
    bool valido() const { return errore.empty(); }
};
EsitoInserimento ValidaInserimento(const std::array<std::string, 7>& numeri, const std::string& giorno,
                                   const std::string& mese, const std::string& anno);

// How a draw older than the archive's last one, which the archive lacks, gets in: the hand entry
// keeps refusing such dates (a typed date before the last draw is likelier a slip).
inline const char* const MsgEstrazioneMancante =
    "Un'estrazione pi\u00F9 vecchia che manca all'archivio si aggiunge scrivendola nel file tmp.txt della "
    "cartella del programma (una riga per estrazione, con data, sei numeri e jolly separati da tabulazioni, "
    "spazi, punti e virgola o virgole; prima, se si vuole, fino a due righe di intestazione senza numeri) e "
    "scegliendo \"Aggiorna archivio\" dal menu Archivio: entra al posto della sua data.";

// Why a hand-typed draw dated `data` ("YYYY-MM-DD") can't enter the archive, as the line shown
// under MsgErroreData, quoting the date as read beside the bound it breaks; empty when it can. The
// archive grows only forwards and holds no future draw:
// a date before the game's first draw, before `ultima`, the archive's last draw (empty, or not a
// date, when there is none to go by), or after `oggi` is refused; the one before `ultima` is
// followed by MsgEstrazioneMancante on a line of its own. The last draw's own date is accepted.
std::string MotivoDataNonAmmessa(const std::string& data, const std::string& ultima, const std::string& oggi);

// Why a column can't be stored as the draw of today, `oggi` by the computer's clock ("YYYY-MM-DD"),
// as the whole message; empty when it can. A clock before the game's first draw, or before `ultima`,
// the archive's last draw, would put the draw out of the archive's order.
std::string MotivoOggiNonAmmesso(const std::string& oggi, const std::string& ultima);

// ---- Dates of the results page ----
// True when the text has exactly 10 characters with '/' as the 3rd and the 6th.
bool IsDataValida(const std::string& testo);
// "dd/mm/yyyy" to "yyyy-mm-dd": the parts split at '/' joined in reverse order with '-'.
std::string DataToISO(const std::string& testo);

} // namespace quintora
