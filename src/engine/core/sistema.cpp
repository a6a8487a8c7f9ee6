#include "engine/core/sistema.h"

#include <string_view>
#include <utility>

namespace quintora {

void Sistema::ImpostaPannello(int pannello, std::string testo) {
    StatoSistema.at(static_cast<std::size_t>(pannello)) = std::move(testo);
    if (pannelloCambiato) pannelloCambiato(pannello);
}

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

std::int64_t Combinazioni(int n, int k) {
    if (k < 0 || n < k) return 0;
    std::int64_t r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

std::int64_t CalcolaIntegrali(Sistema& s) {
    const std::int64_t n = s.dimensionePronostico();
    s.NumeroNumeri = static_cast<std::int16_t>(n);
    return n * (n - 1) * (n - 2) * (n - 3) * (n - 4) * (n - 5) / 720;
}

void CalcolaNumeroSchede(Sistema& s) {
    auto schede = [](std::int64_t colonne) { return static_cast<std::int32_t>((colonne + 4) / 5); };
    s.NumSchede = 0;
    if (s.Ridotte.capacita() > 1) s.NumSchede = schede(s.Ridotte.capacita());
    else if (s.Settine.capacita() > 1) s.NumSchede = schede(s.Settine.capacita());
    else if (s.NumCondizionate > 1) s.NumSchede = schede(s.Condizionate.capacita());
}

void AzzeraDatiSistema(Sistema& s) {
    s.ImpostaPannello(1, PannelloIntegraliVuoto);
    s.ImpostaPannello(2, PannelloCondizionateVuoto);
    s.ImpostaPannello(3, PannelloRidotteVuoto);
    s.ImpostaPannello(4, PannelloCostoVuoto);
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
    if (descrizione == "Nessuna" || DescriveColonneTolte(descrizione)) return descrizione;
    std::string_view tipo = descrizione;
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
