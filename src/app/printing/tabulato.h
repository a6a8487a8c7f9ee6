#pragma once
// The listing report and the share report, drawn on a document of the printing layer in user
// units of a page 3000 wide and 4000 high (portrait, Verdana, black on white). Both open with the
// same title block and system information box and carry the footer "Pagina " and the page number
// at (1200, 3900).
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/documento_stampa.h"

namespace quintora {

class Contesto;
struct Sistema;

// The captions of the win-percentage window that the win table prints: lblPerc(0..4),
// lblPuntiMin(1..4), lblPuntiMax(1..4) (element 0 unused) and lblGaranzia.
struct ProspettoVincite {
    std::array<QString, 5> lblPerc{"0", "0", "0", "0", "0"};
    std::array<QString, 5> lblPuntiMin{"", "0", "0", "0", "0"};
    std::array<QString, 5> lblPuntiMax{"", "0", "0", "0", "0"};
    QString lblGaranzia = QStringLiteral("Garanzia di vincita:  nessuna");
};

// What the listing prints (the four options of Form21).
struct OpzioniTabulato {
    bool pronostico = true;   // "Stampa pronostico"
    bool condizioni = true;   // "Stampa condizioni"
    bool colonne = true;      // "Stampa colonne"
    bool prospetto = true;    // "Stampa prospetto vincite"
};

enum class EsitoTabulato {
    Completo,   // the document is complete (EndDoc done)
    Annullato,  // the user declined a long listing or stopped it: nothing to show
    Guasto,     // the page store could not be written: nothing to show, errore() of the document
};

struct RichiamiTabulato {
    // Asked before a listing of more than 1,000 pages is built, with its page count; false stops.
    std::function<bool(std::int64_t pagine)> conferma;
    // Called every 100 slips drawn with the slips drawn and their total; false stops.
    std::function<bool(std::int64_t fatte, std::int64_t totale)> progresso;
};

// Listings of more pages than this ask before they are built.
inline constexpr std::int64_t PagineSenzaConferma = 1000;

// ---- blocks shared by the reports ----
// "Pagina " and the page number at (1200, 3900), 12 pt regular.
void StampaPiePagina(DocumentoStampa& d);
// Orientation, StartDoc, ScaleMode(0, 0, 3000, 4000), LineColor 0, FontName "verdana"; false when
// the document could not be opened.
bool ApriReport(DocumentoStampa& d);
// The title block and the footer of page 1.
void StampaIntestazione(DocumentoStampa& d);
// The system information box; its slip count is that of the columns printed (the active set).
void StampaInformazioni(DocumentoStampa& d, Contesto& c);
// The forecast box.
void StampaPronostico(DocumentoStampa& d, const Sistema& s);

// ---- the listing ----
// The win table at the line cursor; returns the new cursor.
std::int32_t StampaProspettoVincite(DocumentoStampa& d, std::int32_t cursore, const ProspettoVincite& p);
// The columns of slip `nSchedina` whose first number stands at (x, y).
void StampaScheda(DocumentoStampa& d, const Sistema& s, std::int32_t nSchedina, int x, int y);
// The whole listing, from StartDoc to EndDoc.
EsitoTabulato CostruisciTabulato(DocumentoStampa& d, Contesto& c, const OpzioniTabulato& opzioni,
                                 const ProspettoVincite& prospetto, const RichiamiTabulato& richiami = {});

} // namespace quintora
