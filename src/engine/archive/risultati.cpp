#include "engine/archive/risultati.h"

#include <algorithm>
#include <vector>

#include "engine/core/codifica_testo.h"

namespace quintora {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

// A field of the import line as a number: digits only; a value beyond the int16 range reads as
// its largest value, which no check lets through.
std::optional<std::int16_t> colonnaNumerica(std::string_view s) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), cifra)) return std::nullopt;
    int v = 0;
    for (char c : s) v = std::min(32767, v * 10 + (c - '0'));
    return static_cast<std::int16_t>(v);
}

} // namespace

bool DataEstrazioneAmmessa(const std::string& data, const std::string& oggi) {
    // Real ISO dates compare as their texts.
    return DataISOValida(data) && data >= PrimaEstrazione && data <= oggi;
}

DifettoEstrazione DifettoDi(EstrazioneLetta& e) {
    std::sort(e.numeri.begin(), e.numeri.end());
    if (!DataISOValida(e.estrazione)) return DifettoEstrazione::DataInesistente;
    if (std::find(e.numeri.begin(), e.numeri.end(), 0) != e.numeri.end() || e.jolly == 0)
        return DifettoEstrazione::NumeriMancanti;
    for (std::size_t i = 0; i < e.numeri.size(); ++i)
        if (e.numeri[i] < 1 || e.numeri[i] > 90) return DifettoEstrazione::NumeroFuoriIntervallo;
    for (std::size_t i = 1; i < e.numeri.size(); ++i)
        if (e.numeri[i] == e.numeri[i - 1]) return DifettoEstrazione::NumeroRipetuto;
    if (e.jolly < 1 || e.jolly > 90) return DifettoEstrazione::JollyFuoriIntervallo;
    if (std::find(e.numeri.begin(), e.numeri.end(), e.jolly) != e.numeri.end()) return DifettoEstrazione::JollyTraISei;
    return DifettoEstrazione::Nessuno;
}

const char* TestoDifetto(DifettoEstrazione d) {
    switch (d) {
    case DifettoEstrazione::Nessuno: break;
    case DifettoEstrazione::DataInesistente: return "la data non esiste";
    case DifettoEstrazione::NumeriMancanti: return "mancano dei numeri";
    case DifettoEstrazione::NumeroFuoriIntervallo: return "un numero non \u00E8 tra 1 e 90";
    case DifettoEstrazione::NumeroRipetuto: return "un numero \u00E8 ripetuto";
    case DifettoEstrazione::JollyFuoriIntervallo: return "il jolly non \u00E8 tra 1 e 90";
    case DifettoEstrazione::JollyTraISei: return "il jolly \u00E8 uno dei sei numeri";
    case DifettoEstrazione::NumeroIlleggibile: return "un numero non si legge";
    case DifettoEstrazione::NumeriInPiu: return "ci sono numeri in pi\u00F9";
    case DifettoEstrazione::JollyFuoriPosto: return "il jolly non segue i sei numeri";
    }
    return "";
}

NumeroPagina LeggiNumeroPagina(std::string_view testo, bool jolly) {
    auto bianco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!testo.empty() && bianco(testo.front())) testo.remove_prefix(1);
    while (!testo.empty() && bianco(testo.back())) testo.remove_suffix(1);
    NumeroPagina n;
    n.jolly = jolly;
    if (std::none_of(testo.begin(), testo.end(), cifra)) return n;
    if (!std::all_of(testo.begin(), testo.end(), cifra)) {
        n.leggibile = false;
        return n;
    }
    // Leading zeros aside, a number of three digits or more is beyond 90.
    while (testo.size() > 1 && testo.front() == '0') testo.remove_prefix(1);
    const int v = testo.size() <= 2 ? *colonnaNumerica(testo) : -1;
    n.valore = static_cast<std::int16_t>(v <= 90 ? v : -1);
    return n;
}

DifettoEstrazione EstrazioneDiPagina(const std::string& data, std::span<const NumeroPagina> numeri, EstrazioneLetta& e) {
    e = EstrazioneLetta{};
    e.estrazione = data;
    if (!DataISOValida(data)) return DifettoEstrazione::DataInesistente;
    if (numeri.size() > 8) return DifettoEstrazione::NumeriInPiu;
    if (!std::all_of(numeri.begin(), numeri.end(), [](const NumeroPagina& n) { return n.leggibile; }))
        return DifettoEstrazione::NumeroIlleggibile;
    if (numeri.size() < 7) return DifettoEstrazione::NumeriMancanti;
    for (std::size_t k = 0; k < numeri.size(); ++k)
        if (numeri[k].jolly && k != 6) return DifettoEstrazione::JollyFuoriPosto;
    for (std::size_t k = 0; k < 6; ++k) e.numeri[k] = numeri[k].valore;
    e.jolly = numeri[6].valore;
    if (numeri.size() == 8) e.ottavo = numeri[7].valore;
    return DifettoDi(e);
}

bool NormalizzaEstrazione(EstrazioneLetta& e) { return DifettoDi(e) == DifettoEstrazione::Nessuno; }

namespace {

// The date field of an import line in one of its forms, as "YYYY-MM-DD" whether or not the day
// exists; empty when it has no such form.
std::string formaDataImport(std::string_view campo) {
    const auto cifre = [](std::string_view s, std::size_t da, std::size_t a) {
        return s.size() >= da && s.size() <= a && std::all_of(s.begin(), s.end(), cifra);
    };
    if (campo.size() == 10 && campo[4] == '-' && campo[7] == '-')
        return cifre(campo.substr(0, 4), 4, 4) && cifre(campo.substr(5, 2), 2, 2) && cifre(campo.substr(8, 2), 2, 2)
                   ? std::string(campo)
                   : std::string();
    const auto barra1 = campo.find('/');
    const auto barra2 = barra1 == std::string_view::npos ? barra1 : campo.find('/', barra1 + 1);
    if (barra2 == std::string_view::npos) return {};
    const std::string_view g = campo.substr(0, barra1), m = campo.substr(barra1 + 1, barra2 - barra1 - 1),
                           a = campo.substr(barra2 + 1);
    if (!cifre(g, 1, 2) || !cifre(m, 1, 2) || !cifre(a, 4, 4)) return {};
    return std::string(a) + "-" + (m.size() == 1 ? "0" : "") + std::string(m) + "-" + (g.size() == 1 ? "0" : "") +
           std::string(g);
}

} // namespace

std::string DataImport(std::string_view campo) {
    std::string iso = formaDataImport(campo);
    return DataISOValida(iso) ? iso : std::string();
}

namespace {

// ---- The characters of an import line ----

// What separates two fields: TAB, blank, ';' and ',' (a spreadsheet's CSV, Italian or English)
// and the Unicode spaces, of which the non-breaking space comes with text copied from a web page.
bool separatore(char32_t c) {
    return c == '\t' || c == ' ' || c == ';' || c == ',' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// A character the player can't see in an editor: the control characters but TAB, the soft hyphen,
// the zero-width and direction marks, the BOM (U+FEFF) and the like.
bool invisibile(char32_t c) {
    if (c < 0x20) return c != '\t';
    if (c < 0x7F) return false;
    return c <= 0x9F || c == 0xAD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0x3164 || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

// The name an invisible character goes by in a message, in place of the character itself. Control
// characters go by the short names that editors which show them write in their place.
std::string nomeInvisibile(char32_t c) {
    static constexpr const char* Controlli[32] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "TAB", "LF", "VT", "FF", "CR", "SO", "SI",
        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};
    static constexpr char Esa[] = "0123456789ABCDEF";
    if (c < 0x20) return Controlli[c];
    if (c == 0x7F) return "DEL";
    std::string codice = "U+";
    for (int spostamento = c > 0xFFFF ? 16 : 12; spostamento >= 0; spostamento -= 4) codice += Esa[(c >> spostamento) & 0xF];
    if (c == 0xAD) return "trattino morbido, " + codice;
    if (c == 0x200B) return "spazio a larghezza zero, " + codice;
    if (c == 0xFEFF) return "BOM, " + codice;
    return codice;
}

// A digit, of the kind a keyboard or a spreadsheet may write: ASCII, full-width, Arabic-Indic.
bool cifraScritta(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19) || (c >= 0x0660 && c <= 0x0669) ||
           (c >= 0x06F0 && c <= 0x06F9);
}

// A letter of a header's words: an ASCII letter, or any character beyond ASCII that is neither a
// digit, nor a space, nor invisible ("N°", "è").
bool lettera(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return !cifraScritta(c) && !separatore(c) && !invisibile(c);
}

// True when the line has a field, anything but separators.
bool rigaPiena(std::string_view riga) {
    for (std::size_t i = 0; i < riga.size();)
        if (!separatore(LeggiUtf8(riga, i))) return true;
    return false;
}

// True when the line is a header. A header names the fields in words, a draw line has a date and
// numbers, so the rule looks for a number: the line is split at every character that is neither a
// letter nor a digit, and a piece made of digits alone is a number. "Data N1 N2 N3 N4 N5 N6 Jolly"
// has none (N1 is a word, its digit joined to a letter) and is a header; "12/12/2026;1;2;3;4;5;6;7",
// "Estrazioni 2026" and "Concorso n. 150" have some (a date's day, month and year are numbers each)
// and are never a header: they are read as draws, and one that is no draw stops the reading, so no
// line is ever skipped unread.
bool intestazione(std::string_view riga) {
    bool inPezzo = false, soloCifre = true;
    for (std::size_t i = 0; i < riga.size();) {
        const char32_t c = LeggiUtf8(riga, i);
        if (cifraScritta(c) || lettera(c)) {
            soloCifre = (inPezzo ? soloCifre : true) && cifraScritta(c);
            inPezzo = true;
        } else if (inPezzo && soloCifre) {
            return false;
        } else {
            inPezzo = false;
        }
    }
    return !(inPezzo && soloCifre);
}

// True when the line begins with a word, a first field of visible characters without a digit.
bool parolaInTesta(std::string_view riga) {
    bool parola = false;
    for (std::size_t i = 0; i < riga.size();) {
        const char32_t c = LeggiUtf8(riga, i);
        if (separatore(c)) {
            if (parola) break;
            continue;
        }
        if (cifraScritta(c) || invisibile(c)) return false;
        parola = true;
    }
    return parola;
}

// The fields of a draw line: the first eight as they stand, and how many there are in all (a line
// of millions of fields costs no more than its own length).
struct CampiRiga {
    std::array<std::string_view, 8> primi;
    std::size_t quanti = 0;
    std::string invisibile;  // the name of the first invisible character, if any
    std::size_t colonna = 0; // its column, 1 = the first character
};

CampiRiga campiDi(std::string_view riga) {
    CampiRiga c;
    std::size_t inizio = std::string_view::npos;
    const auto chiudi = [&](std::size_t fine) {
        if (inizio == std::string_view::npos) return;
        std::string_view campo = riga.substr(inizio, fine - inizio);
        inizio = std::string_view::npos;
        // A spreadsheet wraps a field in double quotes when it likes; an empty cell so wrapped is
        // no field, as an empty one between two separators.
        if (campo.size() >= 2 && campo.front() == '"' && campo.back() == '"') campo = campo.substr(1, campo.size() - 2);
        if (campo.empty()) return;
        if (c.quanti < c.primi.size()) c.primi[c.quanti] = campo;
        ++c.quanti;
    };
    std::size_t colonna = 0;
    for (std::size_t i = 0; i < riga.size();) {
        const std::size_t qui = i;
        const char32_t ch = LeggiUtf8(riga, i);
        ++colonna;
        if (invisibile(ch)) {
            c.invisibile = nomeInvisibile(ch);
            c.colonna = colonna;
            return c;
        }
        if (separatore(ch)) chiudi(qui);
        else if (inizio == std::string_view::npos) inizio = qui;
    }
    chiudi(riga.size());
    return c;
}

// A field as the player wrote it, shortened to 20 characters when long.
std::string citato(std::string_view campo) {
    std::size_t i = 0;
    for (int caratteri = 0; i < campo.size() && caratteri < 20; ++caratteri) LeggiUtf8(campo, i);
    return i < campo.size() ? std::string(campo.substr(0, i)) + "..." : std::string(campo);
}

} // namespace

std::optional<EstrazioneLetta> LeggiRigaImport(std::string_view riga, std::string* errore) {
    auto fallisci = [&](std::string perche) -> std::optional<EstrazioneLetta> {
        if (errore) *errore = std::move(perche);
        return std::nullopt;
    };
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    const CampiRiga campi = campiDi(riga);
    if (!campi.invisibile.empty())
        return fallisci("ha un carattere invisibile (" + campi.invisibile + ") alla colonna " + std::to_string(campi.colonna));
    if (campi.quanti != 8)
        return fallisci("ha " + std::to_string(campi.quanti) + (campi.quanti == 1 ? " campo" : " campi") +
                        " invece di otto (data, sei numeri e jolly, separati da tabulazioni, spazi, punti e virgola o "
                        "virgole)");

    EstrazioneLetta e;
    const std::string_view data = campi.primi[0];
    e.estrazione = DataImport(data);
    if (e.estrazione.empty())
        return fallisci("la data " + citato(data) +
                        (formaDataImport(data).empty() ? " non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg" : " non esiste"));
    for (std::size_t k = 0; k < 7; ++k) {
        const std::string_view campo = campi.primi[k + 1];
        const auto n = colonnaNumerica(campo);
        // 0 too is a number beyond 1..90, not a missing one: the field is there.
        if (!n || *n < 1 || *n > 90)
            return fallisci((k < 6 ? "il numero " : "il jolly ") + citato(campo) +
                            (n ? " non \u00E8 tra 1 e 90" : " non \u00E8 un numero"));
        (k < 6 ? e.numeri[k] : e.jolly) = *n;
    }
    if (const DifettoEstrazione d = DifettoDi(e); d != DifettoEstrazione::Nessuno) return fallisci(TestoDifetto(d));
    return e;
}

namespace {

// A "Unicode" file saved without its mark, read byte by byte: no BOM, and a NUL in every other byte
// (the high byte of each Latin character) at least for a quarter of its first bytes.
bool Utf16SenzaBom(std::string_view byte) {
    if (byte.substr(0, 2) == "\xFF\xFE" || byte.substr(0, 2) == "\xFE\xFF" || byte.substr(0, 3) == "\xEF\xBB\xBF") return false;
    const std::string_view inizio = byte.substr(0, 4096);
    std::size_t pari = 0, dispari = 0;
    for (std::size_t i = 0; i < inizio.size(); ++i)
        if (inizio[i] == '\0') ++(i % 2 ? dispari : pari);
    const std::size_t molti = inizio.size() / 4;
    return (pari == 0 && dispari > 0 && dispari >= molti) || (dispari == 0 && pari > 0 && pari >= molti);
}

} // namespace

LetturaImport LeggiFileImport(std::string_view byte, const std::string& oggi) {
    LetturaImport l;
    std::string testo = TestoDiFile(byte);
    if (!testo.empty() && testo.back() == '\x1A') testo.pop_back();
    const bool utf16SenzaBom = Utf16SenzaBom(byte);
    int numero = 0;  // the line in hand, 1 = the first
    int piene = 0;   // lines that are not empty, so far
    for (std::size_t inizio = 0; inizio < testo.size();) {
        std::size_t fine = testo.find_first_of("\r\n", inizio);
        if (fine == std::string::npos) fine = testo.size();
        const std::string_view riga = std::string_view(testo).substr(inizio, fine - inizio);
        inizio = fine + (fine + 1 < testo.size() && testo[fine] == '\r' && testo[fine + 1] == '\n' ? 2 : 1);
        ++numero;
        if (!rigaPiena(riga)) continue;
        if (++piene <= 2 && intestazione(riga)) continue;
        std::string errore;
        auto e = LeggiRigaImport(riga, &errore);
        if (e && !DataEstrazioneAmmessa(e->estrazione, oggi))
            errore = "la data " + DataLeggibile(e->estrazione) + " \u00E8 fuori dal periodo del gioco", e.reset();
        if (e) {
            l.estrazioni.push_back(std::move(*e));
            l.righe.push_back(numero);
            continue;
        }
        // A title or a header with a number in it, such as "Estrazioni 2026", is read as a draw:
        // say why it was not skipped.
        if (piene <= 2 && parolaInTesta(riga)) errore += "; un'intestazione non pu\u00F2 contenere numeri";
        if (utf16SenzaBom)
            errore += "; il file sembra salvato in UTF-16 senza BOM: salvarlo di nuovo in UTF-8, o in UTF-16 con il BOM";
        if (l.righeErrate++ == 0) {
            l.rigaErrata = numero;
            l.errore = errore;
        }
        if (l.errate.size() < MassimoRigheErrate) l.errate.push_back(RigaErrata{numero, std::move(errore)});
        if (utf16SenzaBom) break;
    }
    return l;
}

} // namespace quintora
