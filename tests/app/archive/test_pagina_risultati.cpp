// Reading a results page in one pass: the same draws as the plain reading (one XPath query per
// draw element, kept here), on random pages full of the faults real and hostile pages have, and
// on a large generated page.
#include <QTest>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <memory>
#include <random>

#include "platform/pagina_risultati.h"

using namespace quintora;

namespace {

// ---- The plain reading: every draw element found by XPath, its date and numbers by XPath below it.

struct LiberaDocumento { void operator()(xmlDoc* d) const { xmlFreeDoc(d); } };
struct LiberaContesto { void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); } };
struct LiberaOggetto { void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); } };
using Oggetto = std::unique_ptr<xmlXPathObject, LiberaOggetto>;

Oggetto valuta(xmlXPathContext* ctx, xmlNode* nodo, const char* espressione) {
    ctx->node = nodo;
    return Oggetto(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(espressione), ctx));
}

int quanti(const Oggetto& o) { return o && o->nodesetval ? o->nodesetval->nodeNr : 0; }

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

std::vector<EstrazioneLetta> letturaPiana(const QString& pagina) {
    std::vector<EstrazioneLetta> estrazioni;
    if (pagina.isEmpty()) return estrazioni;
    const QByteArray utf8 = pagina.toUtf8() + "<!--fine del documento-->";
    std::unique_ptr<xmlDoc, LiberaDocumento> doc(htmlReadMemory(
        utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
        HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER));
    if (!doc) return estrazioni;
    std::unique_ptr<xmlXPathContext, LiberaContesto> ctx(xmlXPathNewContext(doc.get()));
    const Oggetto elementi = valuta(ctx.get(), xmlDocGetRootElement(doc.get()),
                                    "//*[contains(concat(' ', normalize-space(@class), ' '), ' lottoDraws ')]");
    xmlNode* fine = doc->last;
    while (fine && fine->last) fine = fine->last;
    for (int i = 0; i < quanti(elementi); ++i) {
        xmlNode* elemento = elementi->nodesetval->nodeTab[i];
        bool tagliato = false;
        for (xmlNode* n = fine; n && !tagliato; n = n->parent) tagliato = n == elemento;
        if (tagliato) continue;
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
            const int letto = NumeroIniziale(testo(li).trimmed().toStdString());
            const auto numero = static_cast<std::int16_t>(letto >= 0 && letto <= 90 ? letto : -1);
            if (contati < 6) e.numeri[static_cast<std::size_t>(contati)] = numero;
            else if (contati == 6) e.jolly = numero;
            else e.ottavo = numero;
            ++contati;
        }
        if (contati < 7 || !NormalizzaEstrazione(e)) continue;
        estrazioni.push_back(std::move(e));
    }
    return estrazioni;
}

// ---- Pages

QStringList righe(const std::vector<EstrazioneLetta>& estrazioni) {
    QStringList r;
    for (const auto& e : estrazioni) {
        QString s = QString::fromStdString(e.estrazione);
        for (auto n : e.numeri) s += u' ' + QString::number(n);
        r << s + u' ' + QString::number(e.jolly) + u' ' + QString::number(e.ottavo);
    }
    return r;
}

// A page as a results site shows a year: one closed element a draw, each with its date, six
// numbers, the jolly and the superstar. Draw k is on day k % 28 + 1 of month k % 12 + 1.
QByteArray paginaOrdinata(int estrazioni) {
    QByteArray p = "<!DOCTYPE html><html><head><title>Archivio</title></head><body><section>\n";
    for (int k = 0; k < estrazioni; ++k) {
        p += "<div class=\"row lottoDraws\"><div class=\"data\"><strong>" +
             QByteArray::number(k % 28 + 1).rightJustified(2, '0') + '/' +
             QByteArray::number(k % 12 + 1).rightJustified(2, '0') + "/2025</strong> Concorso n. " +
             QByteArray::number(k + 1) + "</div><ul class=\"balls\">";
        for (int i = 0; i < 8; ++i) p += "<li class=\"ball\">" + QByteArray::number((k + 11 * i) % 90 + 1) + "</li>";
        p += "</ul></div>\n";
    }
    return p + "</section></body></html>\n";
}

// A random page of the faults pages have: classes that hold the word or only look like it, draw
// elements inside draw elements, dates missing or malformed, items that are not numbers or not
// "ball", elements left open, stray markup, and an end that may cut the page anywhere.
class Generatore {
public:
    explicit Generatore(std::uint32_t seme) : caso_(seme) {}

    QByteArray pagina(int pezzi) {
        QByteArray p = scegli({"", "<!DOCTYPE html>", "<html><head><title>x</title></head><body>", "<body>"});
        for (int k = 0; k < pezzi; ++k) p += pezzo(0);
        if (tira(3) == 0) p += "</body></html>";
        if (tira(4) == 0) p.truncate(static_cast<qsizetype>(tira(static_cast<int>(p.size()) + 1)));
        return p;
    }

private:
    int tira(int n) { return std::uniform_int_distribution<int>(0, n - 1)(caso_); }
    QByteArray scegli(std::initializer_list<const char*> voci) { return QByteArray(voci.begin()[tira(static_cast<int>(voci.size()))]); }

    QByteArray pezzo(int profondita) {
        switch (tira(6)) {
        case 0: return scegli({"<p>testo</p>", "<!-- commento -->", "<br>", "<table><tr><td>1</td></table>",
                               "<script>var x = '<li class=ball>5</li>';</script>", "<strong>01/01/2025</strong>",
                               "<li class=\"ball\">7</li>", "</div>", "</ul>", "&amp;", "<ul>"});
        default: return estrazione(profondita);
        }
    }

    QByteArray estrazione(int profondita) {
        const QByteArray tag = scegli({"div", "div", "article", "section", "span", "li", "p", "td"});
        QByteArray e = "<" + tag + scegli({" class=\"lottoDraws\"", " class=\"row lottoDraws\"", " class='\tlottoDraws\n'",
                                           " class=\"lottoDrawsArchivio\"", " class=\"LottoDraws\"", " class=\"x lottoDraws y\"",
                                           " class=lottoDraws", " id=\"lottoDraws\"", " class=\"lottoDraws\" class=\"altro\""}) + ">";
        if (tira(3) == 0) e += scegli({"<p>prima</p>", "<span>Concorso</span>", "<li class=\"ball\">4</li>"});
        if (tira(8) != 0) e += "<" + scegli({"strong", "strong", "b", "STRONG"}) + ">" + data() + "</strong>";
        if (profondita < 3 && tira(6) == 0) e += estrazione(profondita + 1);
        e += scegli({"<ul>", "<ol>", "<ul class=\"balls\">", ""});
        const int voci = 6 + tira(4);
        for (int i = 0; i < voci; ++i) {
            e += "<li" + (tira(4) != 0 ? QByteArray(" class=\"ball\"")
                                       : scegli({" class=\"BALL superstar\"", " class=\"JollyBall\"", " class=\"note\"", "",
                                                 " class=\"ball ball-Jolly\""})) + ">";
            e += numero();
            if (tira(5) != 0) e += "</li>";
        }
        if (tira(5) != 0) e += "</ul>";
        if (profondita < 3 && tira(8) == 0) e += estrazione(profondita + 1);
        if (tira(6) != 0) e += "</" + tag + ">";
        return e + "\n";
    }

    QByteArray data() {
        const QByteArray giorno = QByteArray::number(1 + tira(31)).rightJustified(2, '0');
        const QByteArray mese = QByteArray::number(1 + tira(13)).rightJustified(2, '0');
        switch (tira(8)) {
        case 0: return "2/" + mese + "/2025";
        case 1: return " \n " + giorno + "/" + mese + "/2024 ";
        case 2: return giorno + "-" + mese + "-2025";
        case 3: return "";
        default: return giorno + "/" + mese + "/" + scegli({"2025", "2026", "1999"});
        }
    }

    QByteArray numero() {
        switch (tira(30)) {
        case 0: return "x";
        case 1: return " " + QByteArray::number(1 + tira(90)) + " ";
        case 2: return QByteArray::number(1 + tira(90)) + "<sup>*</sup>";
        case 3: return QByteArray::number(80 + tira(40));
        default: return QByteArray::number(1 + tira(90));
        }
    }

    std::mt19937 caso_;
};

} // namespace

class TestPaginaRisultati : public QObject {
    Q_OBJECT

private slots:
    // Random pages, small and of a few hundred pieces: the one-pass reading gives the draws of
    // the plain reading, in the same order.
    void comeLaLetturaPiana() {
        int conEstrazioni = 0;
        for (std::uint32_t seme = 1; seme <= 400; ++seme) {
            Generatore g(seme);
            const QString pagina = QString::fromUtf8(g.pagina(seme % 10 == 0 ? 300 : 1 + static_cast<int>(seme % 12)));
            const QStringList attese = righe(letturaPiana(pagina));
            conEstrazioni += !attese.isEmpty();
            QVERIFY2(righe(ParseSuperEnalottoHTML(pagina)) == attese, qPrintable(QStringLiteral("seme %1").arg(seme)));
        }
        // The pages exercise the draws, not only the faults.
        QVERIFY2(conEstrazioni > 150, qPrintable(QString::number(conEstrazioni)));
    }

    // A year's page of many thousands of draws: every one read, in page order.
    void paginaGrande() {
        const int quante = 10'000;
        const QString pagina = QString::fromUtf8(paginaOrdinata(quante));
        const auto lette = ParseSuperEnalottoHTML(pagina);
        QCOMPARE(static_cast<int>(lette.size()), quante);
        QCOMPARE(righe(lette), righe(letturaPiana(pagina)));
        // Draw 9876: 21/01/2025, numbers (9876 + 11 i) % 90 + 1, the six in ascending order.
        QCOMPARE(righe({lette[9876]}), QStringList{QStringLiteral("2025-01-21 10 21 32 67 78 89 43 54")});
    }
};

QTEST_MAIN(TestPaginaRisultati)
#include "test_pagina_risultati.moc"
