/*
 * Keeps the text and tick state of a conditions form and turns it into a ParametriCondizioni. Each
 * numeric field is read through the Regole table, which gives its range, whether it is decimal,
 * and the message for a refusal; LeggiCampo parses a field, and EsciCampo and Spin apply the input
 * rules while the user edits. The add, modify and remove commands keep the text lists List2, List3
 * and List4 in step with matrix columns in ParametriCondizioni: list entry s is column s+1.
 * Accetta refuses unreadable fields before changing anything, then tidies and reorders the texts,
 * copies the values, and loads archive data for the ticked conditions, collecting archive errors
 * as it goes.
 */
#include "app/conditions/impostazioni.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quintora {

// Combo items; an index such as Combo8 is looked up with value(), which yields an empty string
// when the index is out of range.
const QStringList ImpostazioniCondizioni::ElementiCombo1 = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
const QStringList ImpostazioniCondizioni::ElementiCombo3 = {QStringLiteral("Gruppo"), QStringLiteral("Totale")};
const QStringList ImpostazioniCondizioni::ElementiCombo5 = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                            QStringLiteral("4"), QStringLiteral("5")};
const QStringList ImpostazioniCondizioni::ElementiCombo6 = {QStringLiteral("Unità"), QStringLiteral("Segni")};
const QStringList ImpostazioniCondizioni::ElementiCombo8 = {QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("2"),
                                                            QStringLiteral("3")};
const QStringList ImpostazioniCondizioni::ElementiCombo9 = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                                            QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                                            QStringLiteral("6")};

namespace {

// Clamps into the int16 range before narrowing, so a value never wraps: 40000 becomes 32767 and
// -40000 becomes -32768.
std::int16_t a16(long v) {
    return static_cast<std::int16_t>(std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// Bounds combo indices before they are stored as small integers.
int limita(int v, int minimo, int massimo) { return std::clamp(v, minimo, massimo); }

// A decimal number written back with the comma, at single precision.
QString testoDecimale(double v) {
    // Rounding through float first keeps the text to single precision. For example, 0.1 + 1 as a
    // float is about 1.10000002, which 'g' with 7 digits prints as "1.1", and that becomes "1,1".
    QString t = QString::number(static_cast<double>(static_cast<float>(v)), 'g', 7);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Moves the columns after `colonna` one place down and drops the last one.
template <typename T>
void togliColonna(Matrice<T>& m, int colonna) {
    // Every row from 0 to ultimaRiga is shifted. Removing column 2 of columns 0..3 moves column 3
    // into 2, and the last index becomes 2.
    const int ultima = m.ultimaColonna();
    for (int c = colonna + 1; c <= ultima; ++c)
        for (int r = 0; r <= m.ultimaRiga(); ++r) m(r, c - 1) = m(r, c);
    m.ridimensionaColonne(ultima - 1);
}

// Appends a column of zeros and returns its index.
template <typename T>
int nuovaColonna(Matrice<T>& m) {
    // Each row of the new column is set to T{} here, so its content does not depend on what
    // ridimensionaColonne leaves behind.
    const int k = m.ultimaColonna() + 1;
    m.ridimensionaColonne(k);
    for (int r = 0; r <= m.ultimaRiga(); ++r) m(r, k) = T{};
    return k;
}

} // namespace

namespace {

// How a numeric field is read, and how its refusal names it.
struct RegolaCampo {
    // Identifies the field, so the rule for a Campo is found by matching this member.
    Campo campo;
    // The control name handed back in CampoRifiutato, so the caller can point at the refused
    // control.
    const char* controllo;
    // Tab index reported with a refusal, alongside the tab title used in the message.
    int scheda;
    const char* titoloScheda;
    const char* nome;  // the field as the tab names it: its frame and its label
    // Bounds apply only to whole-number fields; decimal fields ignore them and accept any finite
    // value from 0 upward.
    int minimo = 0, massimo = 0;
    bool decimale = false;
};

// Regole gives one rule per field. Decimal entries carry 0, 0 as bounds, and those bounds are
// never checked.
const RegolaCampo Regole[] = {
    {Campo::SezioneDa, "txtSezioneDa", 4, "Sezioni", "Intervallo - da", 1, 90},
    {Campo::SezioneA, "txtSezioneA", 4, "Sezioni", "Intervallo - a", 0, 90},
    {Campo::SezioneMin, "txtSezioneMin", 4, "Sezioni", "Presenze - min", 0, 90},
    {Campo::SezioneMax, "txtSezioneMax", 4, "Sezioni", "Presenze - max", 0, 90},
    {Campo::SezioneCMin, "txtSezioneCMin", 4, "Sezioni", "Consecutivi - min", 0, 90},
    {Campo::SezioneCMax, "txtSezioneCMax", 4, "Sezioni", "Consecutivi - max", 0, 90},
    {Campo::Somma0, "txtSomma_0", 5, "Somma", "Somma globale minima", 21, 525},
    {Campo::Somma1, "txtSomma_1", 5, "Somma", "Somma globale massima", 21, 525},
    {Campo::PariMin, "txtPariMin", 6, "Pari e dispari", "Numeri Pari - min", 0, 6},
    {Campo::PariMax, "txtPariMax", 6, "Pari e dispari", "Numeri Pari - max", 0, 6},
    {Campo::PariCons, "txtPariCons", 6, "Pari e dispari", "Numeri Pari - Consecutivi max", 0, 6},
    {Campo::DispariMin, "txtDispariMin", 6, "Pari e dispari", "Numeri Dispari - min", 0, 6},
    {Campo::DispariMax, "txtDispariMax", 6, "Pari e dispari", "Numeri Dispari - max", 0, 6},
    {Campo::DispariCons, "txtDispariCons", 6, "Pari e dispari", "Numeri Dispari - Consecutivi max", 0, 6},
    {Campo::DistanzaMin, "txtDistanzaMin", 7, "Distanza", "Distanza tra i numeri in sestina - min", 0, 84},
    {Campo::DistanzaMax, "txtDistanzaMax", 7, "Distanza", "Distanza tra i numeri in sestina - max", 0, 84},
    {Campo::Posizione, "txtPosizioni", 10, "Posizione numeri", "Posizione in sestina", 1, 6},
    {Campo::NSestine, "txtNSestine", 12, "Punti su sestine", "Precedenti sestine da considerare", 0, 9999},
    {Campo::RitardoMin, "txtRitardoMin", 13, "Rit/Frq", "Ritardo medio sestine - Min", 0, 0, true},
    {Campo::RitardoMax, "txtRitardoMax", 13, "Rit/Frq", "Ritardo medio sestine - Max", 0, 0, true},
    {Campo::UltimeEstrazioni, "txtUltimeEstrazioni", 13, "Rit/Frq", "Numero ultime estrazioni", 1, 200},
    {Campo::FrequenzaMin, "txtFrequenzaMin", 13, "Rit/Frq", "Frequenza media sestine - Min", 0, 0, true},
    {Campo::FrequenzaMax, "txtFrequenzaMax", 13, "Rit/Frq", "Frequenza media sestine - Max", 0, 0, true},
};

// Linear search; a Campo that is not in the table falls back to the first rule, SezioneDa.
const RegolaCampo& regola(Campo c) {
    for (const RegolaCampo& r : Regole)
        if (r.campo == c) return r;
    return Regole[0];
}

// The fields that "Accetta" reads whatever is ticked, in tab order; those of "Punti su sestine" and
// "Rit/Frq" it reads only while their kind is ticked.
const std::vector<Campo> CampiSempreLetti = {
    Campo::Somma0,     Campo::Somma1,      Campo::PariMin,     Campo::PariMax,     Campo::PariCons,  Campo::DispariMin,
    Campo::DispariMax, Campo::DispariCons, Campo::DistanzaMin, Campo::DistanzaMax, Campo::Posizione,
};
// Read only while the 15th condition (chkAttivo[14]) is ticked.
const std::vector<Campo> CampiRitardoFrequenza = {Campo::RitardoMin, Campo::RitardoMax, Campo::UltimeEstrazioni,
                                                  Campo::FrequenzaMin, Campo::FrequenzaMax};
// The order matters: aggiungiSezione stores entry i of this list in row i+1 of Sezioni.
const std::vector<Campo> CampiSezione = {Campo::SezioneDa,  Campo::SezioneA,    Campo::SezioneMin,
                                         Campo::SezioneMax, Campo::SezioneCMin, Campo::SezioneCMax};

// A whole number written with digits alone (at most nine); nothing for any other text.
std::optional<double> intero(const QString& t) {
    // No sign, spaces or separators are allowed; callers trim first. Nine digits at most fit
    // easily in a long. Leading zeros pass, so "007" reads as 7.
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
    return static_cast<double>(t.toLong());
}

// A decimal number, 0 or above, with the comma (or a point) before its decimals: 2, 2,5, 2, ,5.
std::optional<double> decimale(const QString& t) {
    // Accepts "2", "2,", "2,5", ",5" and ".5", and rejects "-1", "1e3", "," and "". The text is
    // then normalised: ",5" becomes ".5" and then "0.5", while "2," becomes "2.".
    static const QRegularExpression forma(QStringLiteral("^([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    if (!forma.match(t).hasMatch()) return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    if (c.startsWith(QLatin1Char('.'))) c.prepend(QLatin1Char('0'));
    if (c.endsWith(QLatin1Char('.'))) c.chop(1);
    bool ok = false;
    // The C locale reads the point as the decimal separator whatever the system locale is; a
    // non-finite result is refused.
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// For PariMin the message reads: "Il valore di 'Numeri Pari - min' nella scheda 'Pari e dispari'
// deve essere un numero intero da 0 a 6."
CampoRifiutato rifiuto(const RegolaCampo& r) {
    const QString campo = QStringLiteral("Il valore di '%1' nella scheda '%2' deve essere ")
                              .arg(QString::fromUtf8(r.nome), QString::fromUtf8(r.titoloScheda));
    const QString atteso = r.decimale
        ? QStringLiteral("un numero da 0 in su, con la virgola prima dei decimali (per esempio 2,5).")
        : QStringLiteral("un numero intero da %1 a %2.").arg(r.minimo).arg(r.massimo);
    return CampoRifiutato{QString::fromLatin1(r.controllo), r.scheda, campo + atteso};
}

// Stops at the first refusal in list order, so the message names the earliest failing field.
std::optional<CampoRifiutato> primoRifiutato(const ImpostazioniCondizioni& m, const std::vector<Campo>& campi) {
    for (const Campo c : campi)
        if (auto r = m.LeggiCampo(c).rifiuto) return r;
    return std::nullopt;
}

} // namespace

// ---- values ----

int ImpostazioniCondizioni::Valore(const QString& testo) {
    // Lenient reading: leading spaces are skipped, one optional sign is taken, then digits up to
    // the first non-digit. Text with no digits gives 0, and so does "- 5", because the space stops
    // the digits.
    int i = 0;
    const int n = static_cast<int>(testo.size());
    while (i < n && testo[i] == QLatin1Char(' ')) ++i;
    bool negativo = false;
    if (i < n && (testo[i] == QLatin1Char('-') || testo[i] == QLatin1Char('+'))) {
        negativo = testo[i] == QLatin1Char('-');
        ++i;
    }
    long v = 0;
    // Accumulation stops once v reaches a million, so long digit runs cannot overflow. "99999999"
    // stops at 9999999, and a16 turns that into 32767.
    for (; i < n && testo[i] >= QLatin1Char('0') && testo[i] <= QLatin1Char('9'); ++i)
        if (v < 1'000'000) v = v * 10 + (testo[i].unicode() - '0');
    return a16(negativo ? -v : v);
}

std::optional<double> ImpostazioniCondizioni::ValoreDecimale(const QString& testo) {
    QString t = testo.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Always yields 1..6, because a refused position field reads as 1. This keeps every row index into
// PosizioniNumeri valid.
int ImpostazioniCondizioni::posizioneMostrata() const {
    const LetturaCampo l = LeggiCampo(Campo::Posizione);
    return l.rifiuto ? 1 : l.intero();
}

// The object is non-const here, so the reference from the const overload may be written. The
// mapping lives in a single switch.
QString& ImpostazioniCondizioni::testo(Campo c) {
    return const_cast<QString&>(static_cast<const ImpostazioniCondizioni*>(this)->testo(c));
}

// Maps each Campo to the member that holds its text; a value outside the enum falls back to
// txtSomma[0].
const QString& ImpostazioniCondizioni::testo(Campo c) const {
    switch (c) {
    case Campo::SezioneDa: return txtSezioneDa;
    case Campo::SezioneA: return txtSezioneA;
    case Campo::SezioneMin: return txtSezioneMin;
    case Campo::SezioneMax: return txtSezioneMax;
    case Campo::SezioneCMin: return txtSezioneCMin;
    case Campo::SezioneCMax: return txtSezioneCMax;
    case Campo::Somma0: return txtSomma[0];
    case Campo::Somma1: return txtSomma[1];
    case Campo::PariMin: return txtPariMin;
    case Campo::PariMax: return txtPariMax;
    case Campo::PariCons: return txtPariCons;
    case Campo::DispariMin: return txtDispariMin;
    case Campo::DispariMax: return txtDispariMax;
    case Campo::DispariCons: return txtDispariCons;
    case Campo::DistanzaMin: return txtDistanzaMin;
    case Campo::DistanzaMax: return txtDistanzaMax;
    case Campo::NSestine: return txtNSestine;
    case Campo::RitardoMin: return txtRitardoMin;
    case Campo::RitardoMax: return txtRitardoMax;
    case Campo::FrequenzaMin: return txtFrequenzaMin;
    case Campo::FrequenzaMax: return txtFrequenzaMax;
    case Campo::UltimeEstrazioni: return txtUltimeEstrazioni;
    case Campo::Posizione: return txtPosizioni;
    }
    return txtSomma[0];
}

// ---- fixed numbers ----

void ImpostazioniCondizioni::PreparaPronostico(const std::vector<std::int16_t>& pronostico, ParametriCondizioni& p) {
    // The pronostico is 1-based: index 0 is ignored and n is the count of entries. An empty vector
    // gives n = -1, both sums 0 and an empty List1.
    txtSomma[0] = QStringLiteral("0");
    txtSomma[1] = QStringLiteral("0");
    const int n = static_cast<int>(pronostico.size()) - 1;
    long minima = 0, massima = 0;
    // The first six entries give the minimum and the last six the maximum, which are the extreme
    // sums when the entries are ascending. For 3, 5, 8, 12, 20, 33, 41: minima is 81 and massima
    // is 119. With fewer than six entries both sums are the total.
    if (n >= 6) {
        for (int i = 1; i <= 6; ++i) minima += pronostico[static_cast<std::size_t>(i)];
        for (int i = n - 5; i <= n; ++i) massima += pronostico[static_cast<std::size_t>(i)];
    } else {
        for (int i = 1; i <= n; ++i) minima += pronostico[static_cast<std::size_t>(i)];
        massima = minima;
    }
    txtSomma[0] = QString::number(minima);
    txtSomma[1] = QString::number(massima);
    List1.clear();
    // Leaves only index 0, meaning no fixed numbers, while every List1 entry starts unticked.
    p.NumeriFissi.assign(1, 0);
    for (int i = 1; i <= n; ++i) List1.push_back({QString::number(pronostico[static_cast<std::size_t>(i)]), false});
}

void ImpostazioniCondizioni::List1_Click(ParametriCondizioni& p) {
    // Collects at most five ticked values into NumeriFissi[1..5]. The first ticked entry beyond
    // the fifth is unticked and the scan stops.
    p.NumeriFissi.assign(6, 0);
    int contati = 0;
    for (auto& voce : List1) {
        if (!voce.spuntata) continue;
        if (contati == 5) {
            voce.spuntata = false;
            break;
        }
        ++contati;
        p.NumeriFissi[static_cast<std::size_t>(contati)] = a16(Valore(voce.testo));
    }
    // Keeps size as count+1: three ticked entries give [0, a, b, c].
    p.NumeriFissi.resize(static_cast<std::size_t>(contati) + 1);
}

// ---- filter columns ----

QString ImpostazioniCondizioni::testoColonnaFiltro() const {
    // Ticks on numbers 5 and 17 and on points 0 and 2 give "5,17,  Punti: 0,2,".
    QString t;
    for (int n = 0; n < 90; ++n)
        if (chkNumeriCF[static_cast<std::size_t>(n)]) t += QString::number(n + 1) + QLatin1Char(',');
    t += QStringLiteral("  Punti: ");
    for (int q = 0; q < 7; ++q)
        if (chkPuntiCF[static_cast<std::size_t>(q)]) t += QString::number(q) + QLatin1Char(',');
    return t;
}

// Numbers go in rows 1..90 and points 0..6 go in rows 1..7. Both matrices grow together, so the
// index k from the first is valid for the second only while every add and remove touches both.
void ImpostazioniCondizioni::aggiungiColonnaFiltro(ParametriCondizioni& p) {
    List2.append(testoColonnaFiltro());
    const int k = nuovaColonna(p.ColonneFiltroNumeri);
    nuovaColonna(p.ColonneFiltroPunti);
    for (int n = 1; n <= 90; ++n) p.ColonneFiltroNumeri(n, k) = chkNumeriCF[static_cast<std::size_t>(n - 1)];
    for (int q = 0; q < 7; ++q) p.ColonneFiltroPunti(q + 1, k) = chkPuntiCF[static_cast<std::size_t>(q)];
}

void ImpostazioniCondizioni::Command1_Click(ParametriCondizioni& p) { aggiungiColonnaFiltro(p); }

// Entry s is column s+1; an index outside the list is ignored.
void ImpostazioniCondizioni::Command3_Click(ParametriCondizioni& p, int s) {
    if (s < 0 || s >= List2.size()) return;
    togliColonna(p.ColonneFiltroNumeri, s + 1);
    togliColonna(p.ColonneFiltroPunti, s + 1);
    List2.removeAt(s);
}

// A modified entry is removed and appended again, so it moves to the end of the list and its
// column to the last place.
void ImpostazioniCondizioni::Command2_Click(ParametriCondizioni& p, int s) {
    Command3_Click(p, s);
    aggiungiColonnaFiltro(p);
}

void ImpostazioniCondizioni::Command5_Click() {
    chkNumeriCF.fill(false);
    chkPuntiCF.fill(false);
}

// Leaves 90 and 7 rows with only column 0, so the next column added is column 1 and matches list
// entry 0.
void ImpostazioniCondizioni::ResettaColonneFiltro(ParametriCondizioni& p) {
    List2.clear();
    Command5_Click();
    p.ColonneFiltroNumeri.dimensiona(90, 0);
    p.ColonneFiltroPunti.dimensiona(7, 0);
}

// ---- sections ----

QString ImpostazioniCondizioni::testoSezione() const {
    // With the default texts this gives "Da 1 a 90, min 0 max 6, c.min 1 c.max 6".
    return QStringLiteral("Da ") + txtSezioneDa + QStringLiteral(" a ") + txtSezioneA + QStringLiteral(", min ") +
           txtSezioneMin + QStringLiteral(" max ") + txtSezioneMax + QStringLiteral(", c.min ") + txtSezioneCMin +
           QStringLiteral(" c.max ") + txtSezioneCMax;
}

// Precondition: every section field reads without refusal. Both callers check SezioneIllegibile
// first.
void ImpostazioniCondizioni::aggiungiSezione(ParametriCondizioni& p) {
    List3.append(testoSezione());
    const int k = nuovaColonna(p.Sezioni);
    for (int riga = 1; riga <= 6; ++riga) {
        // The lengths of the runs are kept as counts of consecutive pairs.
        const int v = LeggiCampo(CampiSezione[static_cast<std::size_t>(riga - 1)]).intero();
        // Rows 5 and 6 are stored minus one: consecutive min 1 becomes 0 pairs, and max 6 becomes
        // 5.
        p.Sezioni(riga, k) = a16(riga >= 5 ? v - 1 : v);
    }
}

bool ImpostazioniCondizioni::Command10_Click(ParametriCondizioni& p) {
    // A refusal returns false before any text, list entry or column changes.
    if (SezioneIllegibile()) return false;
    // Trimming first makes the list text show the same values that are stored.
    ripulisci(CampiSezione);
    aggiungiSezione(p);
    return true;
}

void ImpostazioniCondizioni::Command8_Click(ParametriCondizioni& p, int s) {
    if (s < 0 || s >= List3.size()) return;
    togliColonna(p.Sezioni, s + 1);
    List3.removeAt(s);
}

bool ImpostazioniCondizioni::Command9_Click(ParametriCondizioni& p, int s) {
    // The fields are checked before the old entry goes: a refused modification loses nothing.
    if (SezioneIllegibile()) return false;
    ripulisci(CampiSezione);
    // As with the filter columns, the modified entry ends up last.
    Command8_Click(p, s);
    aggiungiSezione(p);
    return true;
}

// Restores the section defaults: the whole range 1..90, 0 to 6 presences, and runs of 1 to 6.
void ImpostazioniCondizioni::Command6_Click() {
    txtSezioneDa = QStringLiteral("1");
    txtSezioneA = QStringLiteral("90");
    txtSezioneMin = QStringLiteral("0");
    txtSezioneMax = QStringLiteral("6");
    txtSezioneCMin = QStringLiteral("1");
    txtSezioneCMax = QStringLiteral("6");
}

void ImpostazioniCondizioni::ResettaSezioni(ParametriCondizioni& p) {
    List3.clear();
    Command6_Click();
    // Six rows, one per section field; column 0 is the only one left.
    p.Sezioni.dimensiona(6, 0);
}

// ---- sequences ----

void ImpostazioniCondizioni::Command11_Click(int i) {
    // Cycles "" to "P" to "D" and back to "". at() checks the index, so a bad i throws instead of
    // writing out of bounds.
    QString& segno = Command11.at(static_cast<std::size_t>(i));
    if (segno.isEmpty()) segno = QStringLiteral("P");
    else if (segno == QLatin1String("P")) segno = QStringLiteral("D");
    else segno.clear();
}

// The first two signs are required; the third may stay empty.
bool ImpostazioniCondizioni::sequelaValida() const { return !Command11[0].isEmpty() && !Command11[1].isEmpty(); }

QString ImpostazioniCondizioni::testoSequela() const {
    // Signs "P", "D" and "" with Combo8 = 1 and presences 0 and 3 give "PD;  Passo: 1; Presenze:
    // 0,3,".
    QString t = Command11[0] + Command11[1] + Command11[2] + QStringLiteral(";  Passo: ") +
                ElementiCombo8.value(Combo8) + QStringLiteral("; Presenze: ");
    for (int c = 0; c < 7; ++c)
        if (Check2[static_cast<std::size_t>(c)]) t += QString::number(c) + QLatin1Char(',');
    return t;
}

// Rows 1..3 of SequelePD hold the signs coded P = 1, D = 2 and empty = 0, and row 4 holds the step
// index 0..3. SequelePresenze rows 1..7 hold the counts 0..6.
void ImpostazioniCondizioni::aggiungiSequela(ParametriCondizioni& p) {
    List4.append(testoSequela());
    const int k = nuovaColonna(p.SequelePD);
    nuovaColonna(p.SequelePresenze);
    for (int i = 0; i < 3; ++i) {
        const QString& s = Command11[static_cast<std::size_t>(i)];
        p.SequelePD(i + 1, k) = s == QLatin1String("P") ? 1 : s == QLatin1String("D") ? 2 : 0;
    }
    p.SequelePD(4, k) = static_cast<std::int16_t>(limita(Combo8, 0, 3));
    for (int c = 0; c < 7; ++c) p.SequelePresenze(c + 1, k) = Check2[static_cast<std::size_t>(c)];
}

bool ImpostazioniCondizioni::Command15_Click(ParametriCondizioni& p) {
    // Nothing is added unless the first two signs are set.
    if (!sequelaValida()) return false;
    aggiungiSequela(p);
    return true;
}

void ImpostazioniCondizioni::Command13_Click(ParametriCondizioni& p, int s) {
    if (s < 0 || s >= List4.size()) return;
    togliColonna(p.SequelePD, s + 1);
    togliColonna(p.SequelePresenze, s + 1);
    List4.removeAt(s);
}

bool ImpostazioniCondizioni::Command14_Click(ParametriCondizioni& p, int s) {
    // The new signs are checked before the old entry goes: a refused modification loses nothing.
    if (!sequelaValida()) return false;
    Command13_Click(p, s);
    aggiungiSequela(p);
    return true;
}

void ImpostazioniCondizioni::Command16_Click() {
    // Combo8 = 1 selects the second item, "1", rather than "N".
    Command11.fill(QString());
    Combo8 = 1;
    Check2.fill(false);
}

void ImpostazioniCondizioni::ResettaSequele(ParametriCondizioni& p) {
    List4.clear();
    Command16_Click();
    // Four rows for SequelePD and seven for SequelePresenze, matching what aggiungiSequela writes.
    p.SequelePD.dimensiona(4, 0);
    p.SequelePresenze.dimensiona(7, 0);
}

// ---- positions ----

void ImpostazioniCondizioni::MostraPosizione(const ParametriCondizioni& p) {
    const int q = posizioneMostrata();
    // The matrix needs rows up to 6 for the positions, and columns 1..90 for the numbers plus
    // column 91 for Check20. If it is smaller, the display is simply cleared.
    if (p.PosizioniNumeri.ultimaRiga() < 6 || p.PosizioniNumeri.ultimaColonna() < 91) {
        Check18.fill(false);
        Check20 = false;
        return;
    }
    for (int n = 1; n <= 90; ++n) Check18[static_cast<std::size_t>(n - 1)] = p.PosizioniNumeri(q, n) != 0;
    // Check20 is ticked only when the stored flag is exactly 1.
    Check20 = p.PosizioniNumeri(q, 91) == 1;
}

void ImpostazioniCondizioni::SalvaPosizione(ParametriCondizioni& p) const {
    // The method is const for the form but writes p; a matrix that is too small is grown to 6 by
    // 91 before the writes.
    if (p.PosizioniNumeri.ultimaRiga() < 6 || p.PosizioniNumeri.ultimaColonna() < 91) p.PosizioniNumeri.dimensiona(6, 91);
    const int q = posizioneMostrata();
    for (int n = 1; n <= 90; ++n) p.PosizioniNumeri(q, n) = Check18[static_cast<std::size_t>(n - 1)] ? 1 : 0;
    p.PosizioniNumeri(q, 91) = Check20 ? 1 : 0;
}

void ImpostazioniCondizioni::UpDown10_Click(ParametriCondizioni& p, bool su) {
    // Saving first keeps the ticks of the position being left.
    SalvaPosizione(p);
    const int q = posizioneMostrata();
    const int nuova = su ? std::min(q + 1, 6) : std::max(q - 1, 1);
    // The display is also refreshed when only the text is off. With txtPosizioni "x", q reads 1,
    // and going down gives nuova 1; the text is then rewritten to "1" and shown.
    if (nuova != q || txtPosizioni != QString::number(q)) {
        txtPosizioni = QString::number(nuova);
        MostraPosizione(p);
    }
}

bool ImpostazioniCondizioni::ScriviPosizione(ParametriCondizioni& p, const QString& t) {
    // Exactly one character from '1' to '6' is accepted. This does not call SalvaPosizione, so the
    // ticks shown are replaced by those stored for the new position.
    if (t.size() != 1 || t[0] < QLatin1Char('1') || t[0] > QLatin1Char('6')) return false;
    txtPosizioni = t;
    MostraPosizione(p);
    return true;
}

// ---- reading the fields ----

LetturaCampo ImpostazioniCondizioni::LeggiCampo(Campo c) const {
    const RegolaCampo& r = regola(c);
    const QString t = testo(c).trimmed();
    LetturaCampo l;
    // numero keeps the parsed value even when the range check then refuses it: PariMax " 7 " reads
    // 7, yet it carries a refusal.
    l.numero = r.decimale ? decimale(t) : intero(t);
    const bool nelLimite = l.numero && (r.decimale || (*l.numero >= r.minimo && *l.numero <= r.massimo));
    if (!nelLimite) l.rifiuto = rifiuto(r);
    return l;
}

std::vector<Campo> ImpostazioniCondizioni::campiDiAccetta() const {
    // chkAttivo[12] and chkAttivo[14] are the 13th and 15th conditions, as Accetta copies
    // chkAttivo[k-1] into CondizioneAttiva[k].
    std::vector<Campo> campi = CampiSempreLetti;
    if (chkAttivo[12]) campi.push_back(Campo::NSestine);
    if (chkAttivo[14]) campi.insert(campi.end(), CampiRitardoFrequenza.begin(), CampiRitardoFrequenza.end());
    return campi;
}

std::optional<CampoRifiutato> ImpostazioniCondizioni::CampoIllegibile() const {
    return primoRifiutato(*this, campiDiAccetta());
}

std::optional<CampoRifiutato> ImpostazioniCondizioni::SezioneIllegibile() const {
    return primoRifiutato(*this, CampiSezione);
}

void ImpostazioniCondizioni::ripulisci(const std::vector<Campo>& campi) {
    for (const Campo c : campi)
        if (!LeggiCampo(c).rifiuto) testo(c) = testo(c).trimmed();
}

// ---- input rules ----

std::optional<CampoRifiutato> ImpostazioniCondizioni::EsciCampo(Campo c) {
    // A refused field is reported and left untouched, with no reordering.
    if (auto r = LeggiCampo(c).rifiuto) return r;
    ripulisci({c});
    // When `alto` is below `basso`, the field `cambia` (one of the two) takes the other's text.
    auto ordina = [this](Campo basso, Campo alto, Campo cambia) {
        const LetturaCampo b = LeggiCampo(basso), a = LeggiCampo(alto);
        if (b.rifiuto || a.rifiuto || a.intero() >= b.intero()) return;
        // The other field's text is trimmed on the way over, because that field may not have been
        // tidied yet.
        testo(cambia) = testo(cambia == basso ? alto : basso).trimmed();
    };
    switch (c) {
    // Leaving SezioneDa at "50" while SezioneA holds "20" turns SezioneDa into "20"; leaving
    // SezioneA instead turns SezioneA into "50".
    case Campo::SezioneDa: ordina(Campo::SezioneDa, Campo::SezioneA, Campo::SezioneDa); break;
    case Campo::SezioneA: ordina(Campo::SezioneDa, Campo::SezioneA, Campo::SezioneA); break;
    case Campo::SezioneMin: ordina(Campo::SezioneMin, Campo::SezioneMax, Campo::SezioneMax); break;
    case Campo::SezioneMax: ordina(Campo::SezioneMin, Campo::SezioneMax, Campo::SezioneMin); break;
    case Campo::SezioneCMin: ordina(Campo::SezioneCMin, Campo::SezioneCMax, Campo::SezioneCMax); break;
    case Campo::SezioneCMax: ordina(Campo::SezioneCMin, Campo::SezioneCMax, Campo::SezioneCMin); break;
    case Campo::Somma0:
    // Both sum fields adjust Somma0, so a maximum typed below the minimum pulls the minimum down
    // to it.
    case Campo::Somma1: ordina(Campo::Somma0, Campo::Somma1, Campo::Somma0); break;
    default: break;
    }
    return std::nullopt;
}

void ImpostazioniCondizioni::Spin(Campo c, bool su) {
    QString& t = testo(c);
    const LetturaCampo letto = LeggiCampo(c);
    const std::optional<double>& numero = letto.numero;
    switch (c) {
    case Campo::RitardoMin:
    case Campo::RitardoMax:
    case Campo::FrequenzaMin:
    case Campo::FrequenzaMax: {
        // Unreadable decimal text becomes "0". Otherwise the step is 1 with no upper limit, and
        // going down past zero stops at "0": "2,5" goes to "1,5", and "0,4" goes to "0".
        if (!numero) {
            t = QStringLiteral("0");
            return;
        }
        const double nuovo = *numero + (su ? 1.0 : -1.0);
        t = (!su && nuovo < 0) ? QStringLiteral("0") : testoDecimale(nuovo);
        return;
    }
    default: break;
    }
    // The other fields hold whole numbers.
    const int v = letto.intero();
    switch (c) {
    case Campo::NSestine:
        // Steps of 10 between 1 and 100: 95 up gives 100 and 5 down gives 1. A value above 100,
        // which the range allows, does not move up.
        if (su && v < 100) t = QString::number(std::min(v + 10, 100));
        else if (!su && v > 1) t = QString::number(std::max(v - 10, 1));
        return;
    case Campo::UltimeEstrazioni:
        // An unreadable value jumps to the end of the range in the direction of the move.
        if (!numero) t = su ? QStringLiteral("200") : QStringLiteral("1");
        else t = QString::number(su ? std::min(v + 1, 200) : std::max(v - 1, 1));
        return;
    default: break;
    }
    // Only the limit on the side of the move is applied. For Somma, 520 up gives 525 and 25 down
    // gives 21.
    int passo = 1, giu = 0, suLimite = 0;
    switch (c) {
    case Campo::SezioneDa:
    case Campo::SezioneA: giu = 1; suLimite = 90; break;
    case Campo::SezioneMin:
    case Campo::SezioneMax: giu = 0; suLimite = 6; break;
    case Campo::SezioneCMin:
    case Campo::SezioneCMax: giu = 1; suLimite = 6; break;
    case Campo::Somma0:
    case Campo::Somma1: passo = 10; giu = 21; suLimite = 525; break;
    case Campo::PariMin:
    case Campo::PariMax:
    case Campo::DispariMin:
    case Campo::DispariMax: giu = 0; suLimite = 6; break;
    case Campo::PariCons:
    case Campo::DispariCons: giu = 1; suLimite = 6; break;
    case Campo::DistanzaMin:
    case Campo::DistanzaMax: giu = 0; suLimite = 84; break;
    // Posizione and other fields not listed here are left unchanged.
    default: return;
    }
    int nuovo = v + (su ? passo : -passo);
    if (su && nuovo > suLimite) nuovo = suLimite;
    if (!su && nuovo < giu) nuovo = giu;
    t = QString::number(nuovo);
}

void ImpostazioniCondizioni::ScegliCombo1(int indice) {
    // Keeps Combo1 no higher than Combo2: with Combo2 at 3, choosing 5 for Combo1 sets it to 3.
    Combo1 = indice;
    if (Combo1 > Combo2) Combo1 = Combo2;
}

void ImpostazioniCondizioni::ScegliCombo2(int indice) {
    // Keeps Combo2 no lower than Combo1, the mirror of ScegliCombo1.
    Combo2 = indice;
    if (Combo2 < Combo1) Combo2 = Combo1;
}

// ---- acceptance ----

void ImpostazioniCondizioni::RiordinaCampi() {
    // When the field `alto` reads below the field `basso`, `cambia` takes the other's text.
    auto ordina = [this](Campo basso, Campo alto, Campo cambia) {
        // Assumes the fields read without refusal and are already trimmed; Accetta ensures both
        // before calling.
        if (LeggiCampo(alto).intero() < LeggiCampo(basso).intero()) testo(cambia) = testo(cambia == basso ? alto : basso);
    };
    // Order matters: each max is raised before its Cons field is compared with it. With PariMin 4,
    // PariMax 2 and PariCons 5, max becomes "4", and then Cons drops to "4".
    ordina(Campo::PariMin, Campo::PariMax, Campo::PariMax);
    ordina(Campo::PariCons, Campo::PariMax, Campo::PariCons);
    ordina(Campo::DispariMin, Campo::DispariMax, Campo::DispariMax);
    ordina(Campo::DispariCons, Campo::DispariMax, Campo::DispariCons);
    ordina(Campo::DistanzaMin, Campo::DistanzaMax, Campo::DistanzaMax);
}

void ImpostazioniCondizioni::sestineRecenti(ParametriCondizioni& p, SorgenteArchivio& archivio, QStringList& errori) {
    const std::optional<std::int32_t> letti = archivio.numeroEstrazioni();
    if (!letti) errori << MsgErroreArchivio;
    // An unreadable archive counts as zero draws, and the error is recorded.
    const std::int32_t R = letti.value_or(0);
    // The count is capped to the draws available, and the capped value is written back to the
    // field.
    if (LeggiCampo(Campo::NSestine).intero() > R) txtNSestine = QString::number(R);
    // A count that can't be read (an opened system's, which "Accetta" refuses) takes no draw.
    const int N = LeggiCampo(Campo::NSestine).intero();
    // One column per recent draw, with numbers 1..90 as rows.
    p.SestineRecenti.dimensiona(90, N);
    if (N > 0) {
        // Asks for the last N draws. With R = 500 and N = 10, the request starts at draw 491, and
        // column k marks the numbers of the k-th draw returned.
        const auto recenti = archivio.estrazioniDa(R - N + 1);
        if (!recenti) {
            errori << MsgErroreArchivio;
        } else {
            int k = 0;
            for (const Estrazione& e : *recenti) {
                if (++k > N) break;
                for (int j = 1; j <= 6; ++j) {
                    const int v = e.num[static_cast<std::size_t>(j)];
                    // Only values 1..90 from positions 1..6 are marked.
                    if (v >= 1 && v <= 90) p.SestineRecenti(v, k) = true;
                }
            }
        }
    }
    p.PuntiMassimiSestine = static_cast<std::int16_t>(limita(Combo10, 0, 6));
}

void ImpostazioniCondizioni::ritardoFrequenza(ParametriCondizioni& p, StatisticheArchivio& s,
                                             SorgenteArchivio& archivio, QStringList& errori) {
    // ParRitardoFrequenza is sized even when the archive cannot be read.
    p.ParRitardoFrequenza.dimensiona(2, 2);
    // The delays and then the presences of the whole archive, then the presences of the most
    // recent draws over them.
    const auto tutte = archivio.estrazioniDa(std::numeric_limits<std::int32_t>::min());
    if (!tutte) {
        errori << MsgErroreArchivio;
    } else {
        const auto D = static_cast<std::int32_t>(tutte->size());
        // A failing step only adds an error; the following steps still run.
        if (!ElaboraRitardi(s, *tutte, Esamina::Ultime, D)) errori << MsgErroreArchivio;
        ElaboraPresenze(s, *tutte);
        const std::int32_t N = LeggiCampo(Campo::UltimeEstrazioni).intero();
        if (!CalcolaFrequenzeUltime(s, *tutte, N)) errori << MsgErroreArchivio;
    }
    // The limits come from the fields alone, so they are copied whether or not the archive was
    // read.
    CopiaLimitiRitardoFrequenza(p);
    // The evaluator reads the statistics as they are now.
    CopiaStatisticheNelValutatore(p, s);
}

void CopiaStatisticheNelValutatore(ParametriCondizioni& p, const StatisticheArchivio& s) {
    // Rows 0..90 and columns 0..2 are copied, index 0 included.
    p.StatisticheNumeri.dimensiona(90, 2);
    for (int n = 0; n <= 90; ++n)
        for (int c = 0; c <= 2; ++c) p.StatisticheNumeri(n, c) = s.StatisticheNumeri(n, c);
}

void ImpostazioniCondizioni::CopiaValoriSingoli(ParametriCondizioni& p) const {
    // The arrays are 1-based and index 0 is never written; combo indices are bounded before
    // narrowing.
    p.ParConsecutivita[1] = static_cast<std::int16_t>(limita(Combo1, 0, 5));
    p.ParConsecutivita[2] = static_cast<std::int16_t>(limita(Combo2, 0, 5));
    p.ParConsecutivita[3] = static_cast<std::int16_t>(limita(Combo3, 0, 1));
    for (int t = 0; t < 6; ++t) p.ParInterruzioni[static_cast<std::size_t>(t + 1)] = Check1[static_cast<std::size_t>(t)] ? 1 : 0;
    // Index plus one, so each ElementiCombo5 item gives its own value: index 0, item "1", stores
    // 1.
    p.ParInterruzioni[7] = static_cast<std::int16_t>(limita(Combo5, 0, 4) + 1);
    auto valore = [this](Campo c) { return a16(LeggiCampo(c).intero()); };
    p.ParSomma[1] = valore(Campo::Somma0);
    p.ParSomma[2] = valore(Campo::Somma1);
    p.ParPariDispari[1] = valore(Campo::PariMin);
    p.ParPariDispari[2] = valore(Campo::PariMax);
    p.ParPariDispari[3] = valore(Campo::PariCons);
    p.ParPariDispari[4] = valore(Campo::DispariMin);
    p.ParPariDispari[5] = valore(Campo::DispariMax);
    p.ParPariDispari[6] = valore(Campo::DispariCons);
    // Distances are stored plus one: a minimum of 0 becomes 1.
    p.ParDistanza[1] = a16(LeggiCampo(Campo::DistanzaMin).intero() + 1);
    p.ParDistanza[2] = a16(LeggiCampo(Campo::DistanzaMax).intero() + 1);
    p.ParDistanza[3] = static_cast<std::int16_t>(limita(Combo6, 0, 1));
    for (int t = 0; t < 6; ++t)
        p.ParInterruzioniPD[static_cast<std::size_t>(t + 1)] = chkInterruzioniPD[static_cast<std::size_t>(t)] ? 1 : 0;
    p.ParInterruzioniPD[7] = static_cast<std::int16_t>(limita(Combo7, 0, 4) + 1);
    // Row 1 holds four even groups and row 2 holds seven odd groups; the matrix is grown only when
    // too small.
    if (p.ParGruppiPD.ultimaRiga() < 2 || p.ParGruppiPD.ultimaColonna() < 7) p.ParGruppiPD.dimensiona(2, 7);
    for (int g = 0; g < 4; ++g) p.ParGruppiPD(1, g + 1) = chkGruppiPari[static_cast<std::size_t>(g)];
    for (int g = 0; g < 7; ++g) p.ParGruppiPD(2, g + 1) = chkGruppiDispari[static_cast<std::size_t>(g)];
    // ElementiCombo9 item i is "i", so the index is also the number of errors shown.
    p.ErroriAmmessi = static_cast<std::int16_t>(limita(Combo9, 0, 6));
}

// The public entry point for loading recent draws: it returns the archive errors instead of
// appending them.
QStringList ImpostazioniCondizioni::CaricaSestineRecenti(ParametriCondizioni& p, SorgenteArchivio& archivio) {
    QStringList errori;
    sestineRecenti(p, archivio, errori);
    return errori;
}

void ImpostazioniCondizioni::CopiaLimitiRitardoFrequenza(ParametriCondizioni& p) const {
    // A decimal field that cannot be read gives 0; the limits are kept at float precision.
    auto reale = [this](Campo c) { return static_cast<float>(LeggiCampo(c).numero.value_or(0.0)); };
    p.ParRitardoFrequenza.dimensiona(2, 2);
    p.ParRitardoFrequenza(1, 1) = reale(Campo::RitardoMin);
    p.ParRitardoFrequenza(1, 2) = reale(Campo::RitardoMax);
    p.ParRitardoFrequenza(2, 1) = reale(Campo::FrequenzaMin);
    p.ParRitardoFrequenza(2, 2) = reale(Campo::FrequenzaMax);
}

EsitoAccetta ImpostazioniCondizioni::Accetta(ParametriCondizioni& p, StatisticheArchivio& s, SorgenteArchivio& archivio) {
    EsitoAccetta esito;
    // Every field Accetta reads is checked first, so a refusal returns before any text or
    // parameter changes.
    esito.rifiuto = CampoIllegibile();
    if (esito.rifiuto) return esito;
    QStringList& errori = esito.errori;
    ripulisci(campiDiAccetta());
    // 1. Fields in order.
    RiordinaCampi();
    // 2. The single values (the tolerance too: it depends on nothing that follows).
    CopiaValoriSingoli(p);
    // Stores the ticks of the position currently shown, so edits not yet saved by switching
    // position are included.
    SalvaPosizione(p);
    // 3. Likeness to recent draws.
    if (chkAttivo[12]) sestineRecenti(p, archivio, errori);
    else p.SestineRecenti.dimensiona(0, 0);
    // 4. Mean delay and frequency.
    if (chkAttivo[14]) ritardoFrequenza(p, s, archivio, errori);
    // 5-6. Flags.
    for (int k = 1; k <= 15; ++k) p.CondizioneAttiva[static_cast<std::size_t>(k)] = chkAttivo[static_cast<std::size_t>(k - 1)];
    return esito;
}

} // namespace quintora
