#include "platform/pagina_risultati.h"

#include <libxml/HTMLparser.h>
#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_set>

namespace quintora {

namespace {

struct LiberaDocumento { void operator()(xmlDoc* d) const { xmlFreeDoc(d); } };

QString testo(xmlNode* nodo) {
    xmlChar* c = xmlNodeGetContent(nodo);
    const QString s = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return s;
}

QString attributo(xmlNode* nodo, const char* nome) {
    xmlChar* c = xmlGetNoNsProp(nodo, reinterpret_cast<const xmlChar*>(nome));
    const QString s = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return s;
}

bool chiamato(const xmlNode* n, const char* nome) {
    return n->ns == nullptr && xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome));
}

// Whether the class of `n` holds the word `parola` (words are separated by blanks: spaces, tabs
// and line ends).
bool classeConParola(xmlNode* n, std::string_view parola) {
    xmlChar* c = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>("class"));
    if (!c) return false;
    const std::string_view classe(reinterpret_cast<const char*>(c));
    auto bianco = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    bool trovata = false;
    for (std::size_t i = 0; !trovata && i < classe.size();) {
        while (i < classe.size() && bianco(classe[i])) ++i;
        const std::size_t inizio = i;
        while (i < classe.size() && !bianco(classe[i])) ++i;
        trovata = i > inizio && classe.substr(inizio, i - inizio) == parola;
    }
    xmlFree(c);
    return trovata;
}

// Appended to the page text before parsing: it lands after every element that the page closed,
// and inside every element that the page left open when it ended.
constexpr const char* SegnaleFine = "<!--fine del documento-->";

// The last node of the document in document order.
xmlNode* ultimoNodo(xmlDoc* doc) {
    xmlNode* n = doc->last;
    while (n && n->last) n = n->last;
    return n;
}

// How many "ball" items of a draw element are kept: its eight places, and one more that tells
// there are too many.
constexpr int VociTenute = 9;

// A draw element as the page is read: the text of its first <strong> and the "ball" items met
// so far.
struct ElementoEstrazione {
    xmlNode* nodo = nullptr;
    bool conData = false;
    bool tagliato = false;  // the end of the document is inside it
    std::string data;
    int contati = 0;
    std::array<NumeroPagina, VociTenute> numeri{};
};

// Reads the draw elements of a parsed page in one pass over its elements, in document order.
// Draw elements may hold one another: those that hold the element being read are "open", and an
// open one takes the first <strong> and the first nine "ball" items that begin inside it. Those
// of them still without a <strong> are always the innermost ones (nothing began in them since
// they opened), and so are those with fewer than nine items (an inner one has met no more items
// than the ones around it): each item is given to a tail of the open ones and each element takes
// at most ten, so the pass takes time linear in the page.
class LetturaPagina {
public:
    explicit LetturaPagina(xmlDoc* doc) {
        // Cut by the end of the document: its last number may be cut too (28 read as 2).
        for (xmlNode* n = ultimoNodo(doc); n; n = n->parent) tagliati_.insert(n);
    }

    void entra(xmlNode* n) {
        if (senzaData_ < aperti_.size() && chiamato(n, "strong")) {
            const std::string data = testo(n).trimmed().toStdString();
            for (; senzaData_ < aperti_.size(); ++senzaData_) {
                ElementoEstrazione& e = elementi_[aperti_[senzaData_]];
                e.conData = true;
                e.data = data;
            }
        }
        if (pochiNumeri_ < aperti_.size() && chiamato(n, "li")) {
            const QString classe = attributo(n, "class");
            if (classe.contains(QLatin1String("ball"), Qt::CaseInsensitive)) {
                const NumeroPagina numero = LeggiNumeroPagina(
                    testo(n).trimmed().toStdString(), classe.contains(QLatin1String("jolly"), Qt::CaseInsensitive));
                for (std::size_t k = pochiNumeri_; k < aperti_.size(); ++k) {
                    ElementoEstrazione& e = elementi_[aperti_[k]];
                    e.numeri[static_cast<std::size_t>(e.contati++)] = numero;
                }
                while (pochiNumeri_ < aperti_.size() && elementi_[aperti_[pochiNumeri_]].contati == VociTenute)
                    ++pochiNumeri_;
            }
        }
        if (classeConParola(n, "lottoDraws")) {
            ElementoEstrazione& e = elementi_.emplace_back();
            e.nodo = n;
            e.tagliato = tagliati_.contains(n);
            aperti_.push_back(elementi_.size() - 1);
        }
    }

    void esce(xmlNode* n) {
        if (aperti_.empty() || elementi_[aperti_.back()].nodo != n) return;
        aperti_.pop_back();
        senzaData_ = std::min(senzaData_, aperti_.size());
        pochiNumeri_ = std::min(pochiNumeri_, aperti_.size());
    }

    PaginaRisultati risultato() {
        PaginaRisultati r;
        for (ElementoEstrazione& e : elementi_) {
            if (!e.conData || e.data.empty()) continue;
            if (e.tagliato) {
                r.scartate.push_back({e.data.substr(0, 20), DifettoEstrazione::NumeriMancanti, true});
                continue;
            }
            if (!IsDataValida(e.data)) {
                r.scartate.push_back({e.data.substr(0, 20), DifettoEstrazione::DataInesistente});
                continue;
            }
            EstrazioneLetta estrazione;
            const DifettoEstrazione d = EstrazioneDiPagina(
                DataToISO(e.data), std::span(e.numeri.data(), static_cast<std::size_t>(e.contati)), estrazione);
            if (d == DifettoEstrazione::Nessuno)
                r.estrazioni.push_back(std::move(estrazione));
            else
                r.scartate.push_back({e.data, d});
        }
        return r;
    }

private:
    std::unordered_set<const xmlNode*> tagliati_;
    std::vector<ElementoEstrazione> elementi_;  // every draw element, in document order
    std::vector<std::size_t> aperti_;           // those open, outermost first
    std::size_t senzaData_ = 0;                 // aperti_[senzaData_..] have no <strong> yet
    std::size_t pochiNumeri_ = 0;               // aperti_[pochiNumeri_..] have fewer than 9 items
};

} // namespace

QString IndirizzoPaginaRisultati(const QString& base, int anno) {
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/'))) b.chop(1);
    return b + QLatin1String(PercorsoPaginaRisultati) + QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
}

std::vector<EstrazioneLetta> ParseSuperEnalottoHTML(const QString& pagina) {
    return LeggiPaginaRisultati(pagina).estrazioni;
}

PaginaRisultati LeggiPaginaRisultati(const QString& pagina) {
    if (pagina.isEmpty()) return {};
    const QByteArray utf8 = pagina.toUtf8() + SegnaleFine;
    xmlInitParser();
    std::unique_ptr<xmlDoc, LiberaDocumento> doc(htmlReadMemory(
        utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
        HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER));
    if (!doc) return {};

    // Every element in document order, without recursion (elements nest as deep as the parser lets them).
    LetturaPagina lettura(doc.get());
    xmlNode* const radice = reinterpret_cast<xmlNode*>(doc.get());
    xmlNode* n = radice->children;
    while (n) {
        const bool elemento = n->type == XML_ELEMENT_NODE;
        if (elemento) lettura.entra(n);
        if (elemento && n->children) {
            n = n->children;
            continue;
        }
        // Leaves `n`, and every element of which it was the last child.
        for (;;) {
            if (n->type == XML_ELEMENT_NODE) lettura.esce(n);
            if (n->next) {
                n = n->next;
                break;
            }
            n = n->parent;
            if (!n || n == radice) {
                n = nullptr;
                break;
            }
        }
    }
    return lettura.risultato();
}

} // namespace quintora
