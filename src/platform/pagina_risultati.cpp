#include "platform/pagina_risultati.h"

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <memory>

namespace quintora {

namespace {

struct LiberaDocumento { void operator()(xmlDoc* d) const { xmlFreeDoc(d); } };
struct LiberaContesto { void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); } };
struct LiberaOggetto { void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); } };
using Oggetto = std::unique_ptr<xmlXPathObject, LiberaOggetto>;

Oggetto valuta(xmlXPathContext* ctx, xmlNode* nodo, const char* espressione) {
    ctx->node = nodo;
    return Oggetto(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(espressione), ctx));
}

int quanti(const Oggetto& o) {
    return o && o->nodesetval ? o->nodesetval->nodeNr : 0;
}

QString testo(xmlNode* nodo) {
    xmlChar* c = xmlNodeGetContent(nodo);
    const QString s = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return s;
}

QString attributo(xmlNode* nodo, const char* nome) {
    xmlChar* c = xmlGetProp(nodo, reinterpret_cast<const xmlChar*>(nome));
    const QString s = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return s;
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

bool contiene(xmlNode* antenato, xmlNode* nodo) {
    for (; nodo; nodo = nodo->parent)
        if (nodo == antenato) return true;
    return false;
}

} // namespace

QString IndirizzoPaginaRisultati(const QString& base, int anno) {
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/'))) b.chop(1);
    return b + QLatin1String(PercorsoPaginaRisultati) + QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
}

std::vector<EstrazioneLetta> ParseSuperEnalottoHTML(const QString& pagina) {
    std::vector<EstrazioneLetta> estrazioni;
    if (pagina.isEmpty()) return estrazioni;
    const QByteArray utf8 = pagina.toUtf8() + SegnaleFine;
    xmlInitParser();
    std::unique_ptr<xmlDoc, LiberaDocumento> doc(htmlReadMemory(
        utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
        HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER));
    if (!doc) return estrazioni;
    std::unique_ptr<xmlXPathContext, LiberaContesto> ctx(xmlXPathNewContext(doc.get()));
    if (!ctx) return estrazioni;

    const Oggetto elementi = valuta(ctx.get(), xmlDocGetRootElement(doc.get()),
                                    "//*[contains(concat(' ', normalize-space(@class), ' '), ' lottoDraws ')]");
    xmlNode* fine = ultimoNodo(doc.get());
    for (int i = 0; i < quanti(elementi); ++i) {
        xmlNode* elemento = elementi->nodesetval->nodeTab[i];
        // Cut by the end of the document: its last number may be cut too (28 read as 2).
        if (contiene(elemento, fine)) continue;

        const Oggetto strong = valuta(ctx.get(), elemento, "(.//strong)[1]");
        if (quanti(strong) == 0) continue;
        const std::string data = testo(strong->nodesetval->nodeTab[0]).trimmed().toStdString();
        if (!IsDataValida(data)) continue;

        EstrazioneLetta e;
        e.estrazione = DataToISO(data);
        const Oggetto voci = valuta(ctx.get(), elemento, ".//li");
        int contati = 0;
        for (int k = 0; k < quanti(voci) && contati < 8; ++k) {
            xmlNode* li = voci->nodesetval->nodeTab[k];
            if (!attributo(li, "class").contains(QLatin1String("ball"), Qt::CaseInsensitive)) continue;
            // Anything beyond 1..90 is only kept as a value that validation refuses.
            const int letto = NumeroIniziale(testo(li).trimmed().toStdString());
            const auto numero = static_cast<std::int16_t>(letto >= 0 && letto <= 90 ? letto : -1);
            if (contati < 6)
                e.numeri[static_cast<std::size_t>(contati)] = numero;
            else if (contati == 6)
                e.jolly = numero;
            else
                e.ottavo = numero;
            ++contati;
        }
        if (contati < 7 || !NormalizzaEstrazione(e)) continue;
        estrazioni.push_back(std::move(e));
    }
    return estrazioni;
}

} // namespace quintora
