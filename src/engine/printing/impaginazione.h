#pragma once
// Page layout rules of the listing and of the share report that need no drawing surface: the
// system's name as printed, and the places of the slips in the listing's section
// "SCHEDINE DEL SISTEMA" (user units of a page 3000 wide and 4000 high).
#include <cstdint>
#include <string>

namespace quintora {

// The system's name as the reports print it: the part of the file's path after its last folder
// separator ("/" or "\"), empty when the path has none; more than 21 characters become the first
// 18 and "...".
std::string NomeSistemaStampa(const std::string& percorso);

// The slips section, slip by slip. The section starts at line cursor `cursore`:
//  - above 3300 it opens a new page first and starts at 120;
//  - its heading stands at (110, cursor) when cursor + 80 is below 3300;
//  - slips stand five to a row at x 100, 650, 1200, 1750, 2300, rows 700 apart; a row that would
//    start below 3300 opens a new page, headed again, whose first row is at 200.
class ImpaginazioneSchedine {
public:
    explicit ImpaginazioneSchedine(std::int32_t cursore);

    // Step 1: the section opens a new page before its heading.
    bool paginaNuovaIniziale() const { return paginaIniziale_; }
    // The heading's y, and whether it is printed.
    std::int32_t yIntestazione() const { return yIntestazione_; }
    bool intestazioneVisibile() const { return intestazione_; }

    struct Posto {
        bool paginaNuova = false;  // a page (headed "SCHEDINE DEL SISTEMA") opens before this slip
        int x = 0;
        std::int32_t y = 0;
    };
    // The place of the next slip.
    Posto prossima();
    // Line cursor after the slips placed so far.
    std::int32_t cursore() const { return cursore_; }

private:
    bool paginaIniziale_ = false;
    bool intestazione_ = false;
    std::int32_t yIntestazione_ = 0;
    std::int32_t cursore_ = 0;
    int x_ = 100;
};

// Pages that the slips section adds to the listing for `schede` slips starting at `cursore`.
std::int64_t PagineAggiunteSchedine(std::int32_t cursore, std::int64_t schede);

} // namespace quintora
