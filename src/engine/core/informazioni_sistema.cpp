/*
 * Builds the dialog texts from a Sistema and plain values: the kind of system from its panel
 * texts, the lines of the active conditions, and the tolerance line. It also reads the column
 * price from text and writes it back, steps it for the spin buttons, and fills panel 4. Prices are
 * Denaro ten-thousandths, so reading back what TestoImporto writes for a non-negative amount gives
 * that same amount.
 */
#include "engine/core/informazioni_sistema.h"

#include <algorithm>

#include "engine/core/formato.h"

namespace quintora {

std::string FraseTipoSistema(const Sistema& s, int righeGriglia) {
    const std::string& p1 = s.Pannello(1);
    const std::string& p2 = s.Pannello(2);
    const std::string& p3 = s.Pannello(3);
    const bool nonRidotto = p3 == PannelloRidotteVuoto;
    const bool accorpato = p3.compare(0, 10, "Accorpate:") == 0;
    const bool righe = righeGriglia > 0;
    // Each sentence is reached only when every check above it failed, so the reduced-system
    // sentence at the end covers any panel 3 that is neither its empty text nor a merged one.
    if (p1 == PannelloIntegraliVuoto)
        return "Sistema non ancora impostato. Bisogna per prima cosa impostare un pronostico.";
    if (p2 == PannelloCondizionateVuoto && nonRidotto)
        return "Pronostico impostato correttamente, ma il sistema non è ancora stato sviluppato nè ridotto.";
    // righeGriglia 0 means no columns are listed in the grid, and the sentence then also offers
    // showing them on screen.
    if (nonRidotto && !righe)
        return "Sistema condizionato, senza riduzione, è possibile stampare il sistema oppure visualizzare le "
               "colonne a video.";
    if (nonRidotto) return "Sistema condizionato, senza riduzione, è possibile mandare in stampa il sistema.";
    if (accorpato && !righe)
        return "Sistema condizionato accorpato, sono presenti sestine e settine, è possibile stampare il sistema "
               "oppure visualizzare le colonne a video.";
    if (accorpato)
        return "Sistema condizionato accorpato, sono presenti sestine e settine, è possibile mandare in stampa il "
               "sistema o ridurlo ulteriormente.";
    return "Sistema ridotto di tipo " + s.DescrizioneSistema +
           ", è possibile mandare in stampa il sistema. Per ottenere le percentuali di vincita del sistema "
           "utilizzare la voce corrispondente dal menù 'Calcola'.";
}

std::vector<std::string> RigheCondizioniAttive(const std::array<bool, 16>& attive, const ConteggiCondizioni& conteggi) {
    const auto conConteggio = [](const char* testo, int n) { return std::string(testo) + " " + std::to_string(n); };
    std::vector<std::string> righe;
    // Index 0 and kinds 14 and 15 of attive are never read; only kinds 1, 4, 5 and 12 show a
    // count, so kind 1 with numeriFissi 3 gives "Numeri fissi: 3".
    for (int k = 1; k <= 13; ++k) {
        if (!attive[static_cast<std::size_t>(k)]) continue;
        switch (k) {
        case 1: righe.push_back(conConteggio("Numeri fissi:", conteggi.numeriFissi)); break;
        case 2: righe.emplace_back("Consecutività"); break;
        case 3: righe.emplace_back("Interruzioni"); break;
        case 4: righe.push_back(conConteggio("Colonne filtro:", conteggi.colonneFiltro)); break;
        case 5: righe.push_back(conConteggio("Sezioni:", conteggi.sezioni)); break;
        case 6: righe.emplace_back("Somma"); break;
        case 7: righe.emplace_back("Pari e Dispari"); break;
        case 8: righe.emplace_back("Distanza"); break;
        case 9: righe.emplace_back("Gruppi"); break;
        case 10: righe.emplace_back("InterruzioniPD"); break;
        case 11: righe.emplace_back("Posizioni Numeri"); break;
        case 12: righe.push_back(conConteggio("SequelePD:", conteggi.sequelePD)); break;
        case 13: righe.emplace_back("Punti su sestine"); break;
        default: break;
        }
    }
    return righe;
}

std::string TestoErroriAmmessi(bool recuperoAttivo, int erroriAmmessi) {
    if (!recuperoAttivo) return "Nessuna condizione errata ammessa.";
    return "Condizioni errate ammesse: " + std::to_string(erroriAmmessi);
}

std::optional<Denaro> LeggiImporto(std::string_view testo) {
    const auto bianco = [](char c) { return c == ' ' || c == '\t'; };
    while (!testo.empty() && bianco(testo.front())) testo.remove_prefix(1);
    while (!testo.empty() && bianco(testo.back())) testo.remove_suffix(1);
    if (testo.empty()) return std::nullopt;
    // Only the first comma splits the text; a later comma falls into the decimals and fails the
    // digit check, so "1,2,3" gives no amount. ",5" reads as half a euro, "5," as five euro, and a
    // lone "," as nothing.
    const std::size_t virgola = testo.find(',');
    const std::string_view intero = testo.substr(0, virgola);
    const std::string_view decimali = virgola == std::string_view::npos ? std::string_view() : testo.substr(virgola + 1);
    const auto soloCifre = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!soloCifre(intero) || !soloCifre(decimali)) return std::nullopt;
    if (intero.empty() && decimali.empty()) return std::nullopt;
    // Far beyond any price: refused before it could overflow.
    if (intero.size() > 12) return std::nullopt;
    Denaro valore = 0;
    for (char c : intero) valore = valore * 10 + (c - '0');
    valore *= UnEuro;
    // peso is 1000, 100, 10 and 1 for the four kept decimals, then 0 marks the fifth: "0,123456"
    // gives 1234, and the 5 rounds it to 1235.
    Denaro peso = UnEuro / 10;
    for (std::size_t i = 0; i < decimali.size(); ++i) {
        const int cifra = decimali[i] - '0';
        if (peso > 0) {
            valore += cifra * peso;
            peso /= 10;
        } else {
            if (cifra >= 5) ++valore;  // the fifth decimal rounds, the rest don't matter
            break;
        }
    }
    return valore;
}

std::string TestoImporto(Denaro importo) {
    std::string testo;
    if (importo < 0) {
        testo = "-";
        importo = -importo;
    }
    testo += std::to_string(importo / UnEuro);
    Denaro frazione = importo % UnEuro;
    if (frazione != 0) {
        std::string cifre = std::to_string(frazione);
        // The fraction is padded to four digits before the trailing zeros go: 10250 gives "250",
        // then "0250", then "025", and so "1,025"; 5000 gives "0,5".
        cifre.insert(0, 4 - cifre.size(), '0');
        while (!cifre.empty() && cifre.back() == '0') cifre.pop_back();
        testo += ',' + cifre;
    }
    return testo;
}

bool CostoAmmesso(Denaro importo) { return importo > 0 && importo <= CostoLimite; }

// The step is added before clamping, so a price off the half-euro grid stays off it (0,3 goes to
// 0,8), and a typed price above 10 euro drops to 10 on either button.
Denaro CostoSu(Denaro importo) { return std::clamp(importo + PassoCosto, CostoMinimo, CostoMassimo); }
Denaro CostoGiu(Denaro importo) { return std::clamp(importo - PassoCosto, CostoMinimo, CostoMassimo); }

std::string PannelloCostoSistema(const Sistema& s) {
    // With panel 1 at its empty text, or no sestine played, panel 4 shows PannelloCostoVuoto;
    // otherwise TestoCostoSistema writes it.
    if (s.Pannello(1) == PannelloIntegraliVuoto || SestineGiocate(s) == 0) return PannelloCostoVuoto;
    return TestoCostoSistema(s);
}

} // namespace quintora
