#pragma once
// The settings of the conditions editor: the lasting store of every condition setting.
//
// Each member carries the name of the editor control that shows it (`txtSomma(0)` is
// txtSomma[0], `chkAttivo(12)` is chkAttivo[12]); text boxes keep their text, drop-down lists
// their list index, tick boxes their state, lists their entry texts. The editor window Form3
// derives from this class and only shows and edits it; everything else in the program (the
// saved-system file, the listing, the archive parameters, the Condizioni menu) reads and writes
// these members, never the widgets. The store lives as long as Form3 is loaded: unloading the
// editor and touching it again gives a fresh store with the initial values below.
//
// The operations of the editor that need no window live here too, so that they can be run and
// tested without one: the fixed-number list, the list editors, the position editor, the input
// rules of the fields and the acceptance, which copies the store into ParametriCondizioni.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/archive/estrazione.h"
#include "engine/archive/statistiche.h"
#include "engine/conditions/parametri.h"

namespace quintora {

// One entry of the fixed-number list List1: its text and its tick.
struct VoceLista {
    QString testo;
    bool spuntata = false;
    bool operator==(const VoceLista&) const = default;
};

// The numeric fields of the editor: those with input rules (key filter, check on leaving, spin
// button), then txtPosizioni, whose own rules are those of the position editor.
enum class Campo {
    SezioneDa, SezioneA, SezioneMin, SezioneMax, SezioneCMin, SezioneCMax,
    Somma0, Somma1,
    PariMin, PariMax, PariCons, DispariMin, DispariMax, DispariCons,
    DistanzaMin, DistanzaMax,
    NSestine,
    RitardoMin, RitardoMax, FrequenzaMin, FrequenzaMax, UltimeEstrazioni,
    Posizione,
};

// What the acceptance needs of the archive of draws (table sestine). The application reads the
// open database; tests give draws held in memory.
class SorgenteArchivio {
public:
    virtual ~SorgenteArchivio() = default;
    // Number of archived draws, or nothing when the table can't be read.
    virtual std::optional<std::int32_t> numeroEstrazioni() = 0;
    // The draws whose id is at least `idMinimo`, in id order; nothing when they can't be read.
    virtual std::optional<std::vector<Estrazione>> estrazioniDa(std::int32_t idMinimo) = 0;
};

// The archive error shown when the statistics of the mean delay and frequency can't be computed.
inline const QString MsgErroreArchivio = QStringLiteral(
    "Si è verificato un errore! Controllare che l'archivio delle colonne sia presente nella directory del "
    "progamma e che contenga un numero di sestine sufficiente a garantire l'elaborazione.");
inline const QString TitoloErroreArchivio = QStringLiteral("ERRORE");
// The refusal of a sequence whose first or second sign is empty.
inline const QString MsgSequelaCorta = QStringLiteral("La sequela deve essere di almeno 2 segni P/D a partire da sinistra");

// A numeric field whose text the editor can't read as the field's number within its range: the
// name of its text box, the tab that holds it and the message that refuses it. The editor shows the
// message as it shows its other refusal (MsgSequelaCorta): critical icon, OK, titled "Attenzione".
struct CampoRifiutato {
    QString controllo;  // the text box's objectName: "txtUltimeEstrazioni", "txtSomma_0", ...
    int scheda = 0;     // its tab, 0..14
    QString messaggio;
};
inline const QString TitoloCampoRifiutato = QStringLiteral("Attenzione");

// What the text of a numeric field reads as (ImpostazioniCondizioni::LeggiCampo).
struct LetturaCampo {
    // The number the text holds, within the field's range or not; nothing when the text is not a
    // number of the field's kind (a whole number for every field but the four delay and frequency
    // bounds).
    std::optional<double> numero;
    // Set when the field can't take the text: not a number, or a number outside its range.
    std::optional<CampoRifiutato> rifiuto;
    // The value the conditions take of a field of whole numbers (at most nine digits): the number
    // read, 0 when there is none. The four decimal fields are read through `numero` alone, which
    // may hold any value up to about 1e308.
    int intero() const { return numero ? static_cast<int>(*numero) : 0; }
};

// What "Accetta" did: everything, or nothing at all.
struct EsitoAccetta {
    // Set when it applied nothing: the first field that it reads and can't (CampoIllegibile).
    std::optional<CampoRifiutato> rifiuto;
    // When it applied everything: the archive errors met, to show in order (titled "ERRORE").
    QStringList errori;
    bool applicata() const { return !rifiuto; }
};

class ImpostazioniCondizioni {
public:
    // Items of the drop-down lists.
    static const QStringList ElementiCombo1;   // "1" .. "6" (also Combo2)
    static const QStringList ElementiCombo3;   // "Gruppo", "Totale"
    static const QStringList ElementiCombo5;   // "1" .. "5" (also Combo7)
    static const QStringList ElementiCombo6;   // "Unità", "Segni"
    static const QStringList ElementiCombo8;   // "N", "1", "2", "3"
    static const QStringList ElementiCombo9;   // "0" .. "6" (also Combo10)

    // ---- the store, with the initial values of a fresh editor ----
    // "attiva" boxes: chkAttivo[k - 1] switches kind k on.
    std::array<bool, 15> chkAttivo{};
    // The tab shown: "Somma" after loading, then the last one shown.
    int SSTab1 = 5;

    // Tab 0 "Numeri Fissi".
    std::vector<VoceLista> List1;
    // Tab 1 "Consecutività".
    int Combo1 = 0, Combo2 = 5, Combo3 = 1;
    // Tab 2 "Interruzioni".
    std::array<bool, 6> Check1{true, true, true, true, true, true};
    int Combo5 = 4;
    // Tab 3 "Colonne Filtro".
    std::array<bool, 90> chkNumeriCF{};
    std::array<bool, 7> chkPuntiCF{};
    QStringList List2;
    // Tab 4 "Sezioni".
    QString txtSezioneDa = QStringLiteral("1"), txtSezioneA = QStringLiteral("90");
    QString txtSezioneMin = QStringLiteral("0"), txtSezioneMax = QStringLiteral("6");
    QString txtSezioneCMin = QStringLiteral("1"), txtSezioneCMax = QStringLiteral("6");
    QStringList List3;
    // Tab 5 "Somma".
    std::array<QString, 2> txtSomma{QStringLiteral("21"), QStringLiteral("525")};
    // Tab 6 "Pari e dispari".
    QString txtPariMin = QStringLiteral("0"), txtPariMax = QStringLiteral("6"), txtPariCons = QStringLiteral("6");
    QString txtDispariMin = QStringLiteral("0"), txtDispariMax = QStringLiteral("6"),
            txtDispariCons = QStringLiteral("6");
    // Tab 7 "Distanza".
    QString txtDistanzaMin = QStringLiteral("0"), txtDistanzaMax = QStringLiteral("84");
    int Combo6 = 0;
    // Tab 8 "Gruppi".
    std::array<bool, 4> chkGruppiPari{true, true, true, true};
    std::array<bool, 7> chkGruppiDispari{true, true, true, true, true, true, true};
    // Tab 9 "InterruzioniPD".
    std::array<bool, 6> chkInterruzioniPD{true, true, true, true, true, true};
    int Combo7 = 4;
    // Tab 10 "Posizione numeri".
    std::array<bool, 90> Check18{};
    QString txtPosizioni = QStringLiteral("1");
    bool Check20 = false;
    // Tab 11 "SequelePD": the captions of the three sign buttons ("", "P" or "D").
    std::array<QString, 3> Command11{};
    int Combo8 = 1;
    std::array<bool, 7> Check2{};
    QStringList List4;
    // Tab 12 "Punti su sestine".
    QString txtNSestine = QStringLiteral("10");
    int Combo10 = 6;
    // Tab 13 "Rit/Frq".
    QString txtRitardoMin = QStringLiteral("0"), txtRitardoMax = QStringLiteral("100");
    QString txtUltimeEstrazioni = QStringLiteral("90");
    QString txtFrequenzaMin = QStringLiteral("0"), txtFrequenzaMax = QStringLiteral("90");
    // Tab 14 "RECUPERO".
    int Combo9 = 0;

    // Puts every member back to its initial value.
    void ripristina() { *this = ImpostazioniCondizioni(); }

    // ---- values of the fields ----
    // The number a text begins with (leading blanks and a sign allowed), 0 when none; kept within
    // 16 bits.
    static int Valore(const QString& testo);
    // A decimal number written with the comma (a point is taken too); nothing when the text is
    // not a number.
    static std::optional<double> ValoreDecimale(const QString& testo);
    // The position shown by txtPosizioni, always 1..6 (1 while its text names no position).
    int posizioneMostrata() const;
    QString& testo(Campo c);
    const QString& testo(Campo c) const;

    // ---- fixed numbers (tab 0) ----
    // The forecast changed: sum limits of its six smallest and largest numbers, List1 refilled with
    // its numbers unticked, NumeriFissi emptied. `pronostico` holds the numbers in 1..n.
    void PreparaPronostico(const std::vector<std::int16_t>& pronostico, ParametriCondizioni& p);
    // A click on List1: at most five ticks stay, the ticked numbers become NumeriFissi.
    void List1_Click(ParametriCondizioni& p);

    // ---- filter columns (tab 3): add, modify, delete, reset, clear ----
    void Command1_Click(ParametriCondizioni& p);
    void Command2_Click(ParametriCondizioni& p, int selezionata);
    void Command3_Click(ParametriCondizioni& p, int selezionata);
    void ResettaColonneFiltro(ParametriCondizioni& p);   // after the confirmation
    void Command5_Click();
    QString testoColonnaFiltro() const;

    // ---- sections (tab 4) ----
    // Add and modify; false, and nothing changes, when a section field can't be read
    // (SezioneIllegibile).
    bool Command10_Click(ParametriCondizioni& p);
    bool Command9_Click(ParametriCondizioni& p, int selezionata);
    void Command8_Click(ParametriCondizioni& p, int selezionata);
    void ResettaSezioni(ParametriCondizioni& p);
    void Command6_Click();
    QString testoSezione() const;

    // ---- even/odd sequences (tab 11) ----
    // The sign button i: empty -> "P" -> "D" -> empty.
    void Command11_Click(int i);
    // Add; false (nothing added) when the first or second sign is empty.
    bool Command15_Click(ParametriCondizioni& p);
    // Modify: the new signs are checked first; when they are refused nothing changes at all.
    bool Command14_Click(ParametriCondizioni& p, int selezionata);
    void Command13_Click(ParametriCondizioni& p, int selezionata);
    void ResettaSequele(ParametriCondizioni& p);
    void Command16_Click();
    bool sequelaValida() const;
    QString testoSequela() const;

    // ---- numbers allowed per position (tab 10) ----
    // txtPosizioni changed: the boxes show the stored row of the position.
    void MostraPosizione(const ParametriCondizioni& p);
    // Stores the boxes into the row of the position shown.
    void SalvaPosizione(ParametriCondizioni& p) const;
    // The arrows of UpDown10: store, then move one position down or up (within 1..6) and show it.
    void UpDown10_Click(ParametriCondizioni& p, bool su);
    // A position typed into txtPosizioni: only "1".."6" name one; anything else is refused (false,
    // nothing changes). The boxes then show that position's stored row, without storing first.
    bool ScriviPosizione(ParametriCondizioni& p, const QString& testo);

    // ---- input rules ----
    // The check run when the field loses the focus: the refusal of a text the field can't take,
    // which stays as it is (nothing is brought into range); a text it takes loses the blanks around
    // it, and then a pair of fields is put in order (the sums, the section bounds), when the other
    // field of the pair can be read too.
    std::optional<CampoRifiutato> EsciCampo(Campo c);
    // A click on the field's spin button: steps the number the field holds, in range or not, and
    // keeps the result within the spin button's bounds. A text that is no number counts as 0, but
    // on the "Rit/Frq" tab: there it takes "Numero ultime estrazioni" to the bound of the click's
    // direction (200 up, 1 down) and makes each of the four delay and frequency bounds 0, either
    // way. Those four step by 1 from the decimal they hold (written back with the comma, at single
    // precision), never below 0 and with no bound above.
    void Spin(Campo c, bool su);
    // Consecutività: Combo1 "Minimo" never above Combo2 "Massimo".
    void ScegliCombo1(int indice);
    void ScegliCombo2(int indice);

    // ---- reading the fields ----
    // Reads a numeric field: the one reading of its text, shared by its check on leaving, by the
    // refusals of "Accetta" and of the sections' "aggiungi" / "modifica", by the spin buttons and by
    // the copy into the parameters, so that the value checked is the value the conditions take.
    // White space around the text (blanks, TAB, line ends) does not count; what is left must be a
    // plain number within the field's range: the counts and bounds whole numbers of digits alone,
    // the four delay and frequency bounds decimals with the comma (or a point), 0 or above. An empty
    // text, letters, a sign or a value outside the range is refused. The ranges: sums 21..525, as
    // their spin buttons keep them; even and odd counts and longest runs 0..6 (the first step of
    // "Accetta" may lower a longest run to a maximum of 0); distances 0..84; the position 1..6;
    // recent draws 0..9999, four digits (0 takes no draw, more than the archive holds is lowered to
    // its size by "Accetta"); the number of latest draws 1..200, as its spin button keeps it; the
    // section fields: "da" 1..90, the others 0..90.
    LetturaCampo LeggiCampo(Campo c) const;
    // The first field, in tab order, that "Accetta" reads and can't; nothing when it can read them
    // all. The fields of "Punti su sestine" and "Rit/Frq" count only while their kind is ticked:
    // "Accetta" reads them only then.
    std::optional<CampoRifiutato> CampoIllegibile() const;
    // The first of the six section fields that "aggiungi" and "modifica" of the sections read and
    // can't; nothing when it can read them all.
    std::optional<CampoRifiutato> SezioneIllegibile() const;

    // ---- acceptance ----
    // Step 1 of "Accetta": maxima raised to their minima, longest runs lowered to their maxima.
    void RiordinaCampi();
    // Everything "Accetta" copies into the parameters (steps 1 to 6). Nothing at all while a field
    // that it reads can't be read (CampoIllegibile): the result then holds that refusal, which the
    // editor shows. The fields it reads lose the blanks around them. Kind 13 reads the most recent
    // draws of `archivio`, kind 15 has the statistics of the whole archive computed into `s` and
    // taken into the parameters.
    EsitoAccetta Accetta(ParametriCondizioni& p, StatisticheArchivio& s, SorgenteArchivio& archivio);
    // The single values of step 2 of "Accetta" as the controls stand now, without putting the
    // fields in order and without storing the position shown (an opened system's parameters). A
    // field read as LeggiCampo reads it; one that it refuses gives the number it holds, 0 when none.
    void CopiaValoriSingoli(ParametriCondizioni& p) const;
    // The recent draws of kind 13 as "Accetta" reads them (step 3). Returns the error messages.
    QStringList CaricaSestineRecenti(ParametriCondizioni& p, SorgenteArchivio& archivio);
    // The limits of kind 15 from the four text boxes, as "Accetta" sets them.
    void CopiaLimitiRitardoFrequenza(ParametriCondizioni& p) const;
    // The acceptance's steps for kind 15 alone: the bounds from the boxes, the delays and presences of
    // the whole archive, the presences of the recent draws, and the evaluator's copy of the figures.
    // Also run by the report of failed conditions at each opening.
    void ritardoFrequenza(ParametriCondizioni& p, StatisticheArchivio& s, SorgenteArchivio& archivio,
                          QStringList& errori);

private:
    // The fields that "Accetta" reads, in tab order: those of "Punti su sestine" and "Rit/Frq" only
    // while their kind is ticked.
    std::vector<Campo> campiDiAccetta() const;
    // Drops the white space around the text of each of the fields that can be read.
    void ripulisci(const std::vector<Campo>& campi);
    void aggiungiColonnaFiltro(ParametriCondizioni& p);
    void aggiungiSezione(ParametriCondizioni& p);
    void aggiungiSequela(ParametriCondizioni& p);
    void sestineRecenti(ParametriCondizioni& p, SorgenteArchivio& archivio, QStringList& errori);
};

// The evaluator reads the per-number figures of kind 15 from its own copy: takes the statistics as
// they are now.
void CopiaStatisticheNelValutatore(ParametriCondizioni& p, const StatisticheArchivio& s);

} // namespace quintora
