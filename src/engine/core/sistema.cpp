/*
 * Keeps a system's status-bar panels, its active column set and its cost in step with each other,
 * and resets a system to empty. The active set is picked in one fixed order, Ridotte when it has
 * columns, then Settine, then the conditioned set, and InsiemeAttivo, NumeroColonneAttive and
 * SestineGiocate(Sistema) all follow that order. Panel texts change only through ImpostaPannello,
 * which stores the text and then calls the window's callback, so AllineaPannelli writes panels 2
 * and 3 only when their text would change.
 */
#include "engine/core/sistema.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/formato.h"

namespace quintora {

void Sistema::ImpostaPannello(int pannello, std::string testo) {
    // at() throws std::out_of_range for a panel outside 0..4; the callback runs after the text is
    // stored, and only when one is set.
    StatoSistema.at(static_cast<std::size_t>(pannello)) = std::move(testo);
    if (pannelloCambiato) pannelloCambiato(pannello);
}

// The capacity decides which set is active; for the conditioned set the column count comes from
// NumCondizionate instead.
const TabellaColonne& Sistema::InsiemeAttivo() const {
    if (Ridotte.capacita() > 0) return Ridotte;
    if (Settine.capacita() > 0) return Settine;
    return Condizionate;
}

std::int32_t Sistema::NumeroColonneAttive() const {
    if (Ridotte.capacita() > 0) return Ridotte.capacita();
    if (Settine.capacita() > 0) return Settine.capacita();
    return NumCondizionate;
}

std::int64_t SestineGiocate(const TabellaColonne& insieme, std::int32_t prima, std::int32_t quante) {
    const std::int32_t da = std::max<std::int32_t>(prima, 1);
    // Columns are numbered from 1 and the range is clipped to 1..capacity: prima 0, quante 3 on a
    // set of 10 gives columns 1..2.
    const std::int32_t a = std::min<std::int32_t>(prima + quante - 1, insieme.capacita());
    if (a < da) return 0;
    // A set with fewer than seven rows holds only six-number columns, one played sestina each.
    if (insieme.righe() < 7) return std::int64_t{a} - da + 1;
    std::int64_t sestine = 0;
    // Index 6 is row 7: a seven-number column holds C(7,6) = 7 six-number columns, a column with 0
    // there holds one.
    for (std::int32_t c = da; c <= a; ++c) sestine += insieme.colonna(c)[6] != 0 ? 7 : 1;
    return sestine;
}

std::int64_t SestineGiocate(const Sistema& s) {
    // Ridotte are six-number columns, so their capacity is already the count; Settine need the
    // count column by column.
    if (s.Ridotte.capacita() > 0) return s.Ridotte.capacita();
    if (s.Settine.capacita() > 0) return SestineGiocate(s.Settine, 1, s.Settine.capacita());
    return s.NumCondizionate;
}

Denaro CostoSistema(const Sistema& s) { return SestineGiocate(s) * s.CostoColonna; }

std::string TestoCostoSistema(const Sistema& s) { return "Costo Sistema (€): " + FormatoEuro(CostoSistema(s)); }

void AllineaPannelli(Sistema& s) {
    // Whether `pannello` reads `titolo`, one or two blanks and `conteggio`.
    const auto dice = [&s](int pannello, const std::string& titolo, const std::string& conteggio) {
        const std::string& t = s.Pannello(pannello);
        // One or two blanks both count as telling the number, so a panel written either way is
        // kept.
        return t == titolo + " " + conteggio || t == titolo + "  " + conteggio;
    };
    const std::string condizionate = FormatoMigliaia(s.NumCondizionate);
    if (!dice(2, "Condizionate:", condizionate)) s.ImpostaPannello(2, "Condizionate:  " + condizionate);
    if (s.Ridotte.capacita() > 0) {
        const std::string ridotte = FormatoMigliaia(s.Ridotte.capacita());
        if (!dice(3, "Ridotte:", ridotte)) s.ImpostaPannello(3, "Ridotte:  " + ridotte);
    } else if (s.Settine.capacita() > 0) {
        const std::string accorpate = FormatoMigliaia(s.Settine.capacita());
        // Unlike panels 2 and 3 above, only the two-blank form is accepted here.
        if (s.Pannello(3) != "Accorpate:  " + accorpate) s.ImpostaPannello(3, "Accorpate:  " + accorpate);
    } else if (s.Pannello(3) != PannelloRidotteVuoto) {
        s.ImpostaPannello(3, PannelloRidotteVuoto);
    }
    // Panel 4 is rewritten, and the callback fires, every time except when it shows the empty text
    // and the cost is zero.
    if (!(s.Pannello(4) == PannelloCostoVuoto && CostoSistema(s) == 0)) s.ImpostaPannello(4, TestoCostoSistema(s));
}

std::int64_t Combinazioni(int n, int k) {
    if (k < 0 || n < k) return 0;
    std::int64_t r = 1;
    // Each step gives C(n-k+i, i), so the division is exact: C(7,6) runs 2, 3, 4, 5, 6, 7.
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

std::int64_t CalcolaIntegrali(Sistema& s) {
    const std::int64_t n = s.dimensionePronostico();
    s.NumeroNumeri = static_cast<std::int16_t>(n);
    // The product over 6! = 720; n = 10 gives 151200 / 720 = 210, and any n from 0 to 5 has a zero
    // factor and gives 0.
    return n * (n - 1) * (n - 2) * (n - 3) * (n - 4) * (n - 5) / 720;
}

void CalcolaNumeroSchede(Sistema& s) {
    // Rounds up: 12 columns need (12 + 4) / 5 = 3 slips.
    auto schede = [](std::int64_t colonne) { return static_cast<std::int32_t>((colonne + 4) / 5); };
    s.NumSchede = 0;
    // A set with a single column is passed over; when no set has more than one, NumSchede stays 0.
    // The conditioned branch tests NumCondizionate but counts from the set's capacity.
    if (s.Ridotte.capacita() > 1) s.NumSchede = schede(s.Ridotte.capacita());
    else if (s.Settine.capacita() > 1) s.NumSchede = schede(s.Settine.capacita());
    else if (s.NumCondizionate > 1) s.NumSchede = schede(s.Condizionate.capacita());
}

void AzzeraDatiSistema(Sistema& s) {
    // Each of the four writes calls the panel callback.
    s.ImpostaPannello(1, PannelloIntegraliVuoto);
    s.ImpostaPannello(2, PannelloCondizionateVuoto);
    s.ImpostaPannello(3, PannelloRidotteVuoto);
    s.ImpostaPannello(4, PannelloCostoVuoto);
    // Only the unused element 0 is left, so dimensionePronostico() becomes 0.
    s.NumeriPronostico.assign(1, 0);
    s.Condizionate.svuota(6);
    s.Ridotte.svuota(6);
    s.Settine.svuota(7);
    s.NumCondizionate = 0;
    s.DescrizioneSistema = "Nessuna";
    s.PercentualiCalcolate = false;
    s.SistemaSalvato = true;
}

namespace {

constexpr std::string_view ColonneTolte = ", colonne tolte";

bool finisceCon(std::string_view testo, std::string_view fine) {
    return testo.size() >= fine.size() && testo.substr(testo.size() - fine.size()) == fine;
}

} // namespace

std::string DescrizioneColonneTolte(const std::string& descrizione) {
    // Already-marked descriptions are returned as they are, so repeated deletions never add the
    // remark twice.
    if (descrizione == "Nessuna" || DescriveColonneTolte(descrizione)) return descrizione;
    std::string_view tipo = descrizione;
    // At most one guarantee ending is removed: "N-2 (4 punti), al 100%" becomes "N-2 (4 punti)"
    // before the remark is added.
    for (std::string_view garanzia : {std::string_view(", non al 100%"), std::string_view(", al 100%")}) {
        if (finisceCon(tipo, garanzia)) {
            tipo.remove_suffix(garanzia.size());
            break;
        }
    }
    return std::string(tipo) + std::string(ColonneTolte);
}

bool DescriveColonneTolte(const std::string& descrizione) { return finisceCon(descrizione, ColonneTolte); }

} // namespace quintora
