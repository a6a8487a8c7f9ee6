#pragma once
// The one system in memory: forecast, column sets, counters, flags and the status-bar record.
// Flags are plain bools here (the original -1/0 convention lives only in saved files).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/colonne.h"
#include "engine/core/denaro.h"

namespace quintora {

// Upper limit of the conditioned store.
inline constexpr std::int32_t MaxCondizionate = 40'000'000;

// The four status-bar panels (1..4) as texts; readers compare them exactly.
inline const char* const PannelloIntegraliVuoto = "Sestine Integrali:  0";
inline const char* const PannelloCondizionateVuoto = "Condizionate:  0";
inline const char* const PannelloRidotteVuoto = "Ridotte:  0";
inline const char* const PannelloCostoVuoto = "Costo Sistema (€):  0";

struct Sistema {
    // Forecast: element 0 carries nothing, 1..n ascending. Size n = NumeriPronostico.size() - 1.
    std::vector<std::int16_t> NumeriPronostico{0};
    std::int16_t NumeroNumeri = 0;

    std::int16_t Indice1 = 0, Indice2 = 0, Indice3 = 0, Indice4 = 0, Indice5 = 0, Indice6 = 0;
    std::array<std::int16_t, 7> ColonnaCorrente{};

    TabellaColonne Condizionate{6};
    std::int32_t NumCondizionate = 0;
    TabellaColonne Ridotte{6};   // count = capacity
    TabellaColonne Settine{7};   // count = capacity; row 7 = 0 for a column kept with six numbers

    std::int32_t NumEsaminate = 0;
    bool Interrompi = false;
    Denaro CostoColonna = UnEuro;
    std::string DescrizioneSistema = "Nessuna";
    bool SistemaSalvato = true;
    bool SviluppoDaRifare = false;
    bool PercentualiCalcolate = false;
    std::int32_t NumSchede = 0;

    // Status-bar record, panels 1..4 (index 0 unused).
    std::array<std::string, 5> StatoSistema{"", PannelloIntegraliVuoto, PannelloCondizionateVuoto,
                                            PannelloRidotteVuoto, PannelloCostoVuoto};
    // Called after a panel changes, so a window can show it.
    std::function<void(int)> pannelloCambiato;

    int dimensionePronostico() const { return static_cast<int>(NumeriPronostico.size()) - 1; }
    void ImpostaPannello(int pannello, std::string testo);
    const std::string& Pannello(int pannello) const { return StatoSistema.at(static_cast<std::size_t>(pannello)); }

    // The active column set: Ridotte when it has columns, else Settine, else Condizionate.
    const TabellaColonne& InsiemeAttivo() const;
    std::int32_t NumeroColonneAttive() const;

    // Readers of the panels.
    bool NonRidotto() const { return Pannello(3) == PannelloRidotteVuoto; }
    bool Accorpato() const { return Pannello(3).rfind("Accorpate:", 0) == 0; }
};

// ---- what a system costs ----
// Six-number columns played by columns prima..prima+quante-1 of `insieme`: a merged column of seven
// numbers (row 7 not 0) plays its seven six-number columns, any other column one.
std::int64_t SestineGiocate(const TabellaColonne& insieme, std::int32_t prima, std::int32_t quante);
// Six-number columns the system plays: those of its active set (Ridotte, else Settine, else the
// NumCondizionate conditioned columns).
std::int64_t SestineGiocate(const Sistema& s);
// The cost of the system: the six-number columns it plays times the price of a column now. The one
// figure that panel 4, the shares, the slips, the listing and the ledger's spending all state.
Denaro CostoSistema(const Sistema& s);
// Panel 4 with that cost: "Costo Sistema (€): " and the cost formatted "##,##0.00".
std::string TestoCostoSistema(const Sistema& s);
// Rewrites panels 2, 3 and 4 where they don't tell the columns in memory (a file saved without its
// conditioned columns, or at another price): panel 2 the conditioned count, panel 3 the reduced
// or merged count ("Ridotte:  0" with neither), panel 4 the cost at today's price. A panel that
// already tells its count, with one blank or two, is kept as it is; so is "Costo Sistema (€):  0"
// of a system that plays nothing.
void AllineaPannelli(Sistema& s);

// C(n,6) of the forecast; copies n into NumeroNumeri.
std::int64_t CalcolaIntegrali(Sistema& s);
// C(n,k) for small n, k.
std::int64_t Combinazioni(int n, int k);
// Number of bet slips, five columns to a slip, from the first set holding more than one column.
void CalcolaNumeroSchede(Sistema& s);
// Empties the data of the system (forecast, column sets, counters, description, flags, panels) as
// "Nuovo sistema" does; the windows' part of it is done by the application.
void AzzeraDatiSistema(Sistema& s);

// What a reduced system's description says once some of its columns were deleted by hand: the
// reduction it came from, no longer the guarantee, which the deleted columns may have carried.
// "N-2 (4 punti), al 100%" and "N-2 (4 punti), non al 100%" both become "N-2 (4 punti), colonne
// tolte", no wider than before on the listing; any other description gets that remark after it.
// "Nessuna" stays, and so does a description that already carries the remark.
std::string DescrizioneColonneTolte(const std::string& descrizione);
// Whether the description carries that remark, and so states no guarantee.
bool DescriveColonneTolte(const std::string& descrizione);

} // namespace quintora
