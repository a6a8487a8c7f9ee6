#pragma once
// Reading the draws of a year's results page.
#include <QString>
#include <vector>

#include "engine/archive/risultati.h"

namespace quintora {

// Path of a year's results page, to be put after the results server's base address.
inline constexpr const char* PercorsoPaginaRisultati = "/superenalotto/risultati/archivio-superenalotto-";

// The address of the page of `anno`: the base address (a trailing '/' dropped), the path and the
// year in four digits.
QString IndirizzoPaginaRisultati(const QString& base, int anno);

// The draws of a results page, in page order. Every element with the class "lottoDraws" is a draw:
// its first <strong> holds the date "dd/mm/yyyy", its <li> elements whose class contains "ball"
// (any case) hold the six numbers, the jolly and at most one further number, in this order; an
// item whose class also contains "jolly" (any case) is the jolly. Each number is read exactly
// (digits alone, blanks around them aside: LeggiNumeroPagina). Elements without a valid date, whose
// numbers are not in their places (EstrazioneDiPagina) or that are not a valid draw are skipped,
// and so is an element that the end of the document cuts short (the page ends before the element
// is closed). The page is parsed as HTML with no network access and no scripts; a page that is not
// HTML gives no draw.
std::vector<EstrazioneLetta> ParseSuperEnalottoHTML(const QString& pagina);

// A draw element of the page that gives no draw: the date as the page writes it (trimmed, at most
// 20 characters; "dd/mm/yyyy" when the element has a readable date) and what is wrong with it.
struct EstrazioneScartata {
    std::string data;
    DifettoEstrazione difetto = DifettoEstrazione::DataInesistente;
    bool tagliata = false;  // the document ends inside the element: its numbers can't be trusted
};

struct PaginaRisultati {
    std::vector<EstrazioneLetta> estrazioni;   // as ParseSuperEnalottoHTML gives them
    std::vector<EstrazioneScartata> scartate;  // in page order; elements with no <strong>, or an
                                               // empty one, are not among them
};
// The draws of a page and the draw elements that were skipped.
PaginaRisultati LeggiPaginaRisultati(const QString& pagina);

} // namespace quintora
