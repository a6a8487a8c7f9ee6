// Reading a results page in one pass: the same draws as the plain reading (one XPath query per
// draw element, kept here), on random pages full of the faults real and hostile pages have, and
// on a large generated page; and the numbers of each element read exactly, in their places.
#include <QTest>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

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
        // Every "ball" item of the element, however many.
        std::vector<NumeroPagina> numeri;
        const Oggetto voci = valuta(ctx.get(), elemento, ".//li");
        for (int k = 0; k < quanti(voci); ++k) {
            xmlNode* li = voci->nodesetval->nodeTab[k];
            const QString classe = attributo(li, "class");
            if (!classe.contains(QLatin1String("ball"), Qt::CaseInsensitive)) continue;
            numeri.push_back(LeggiNumeroPagina(testo(li).trimmed().toStdString(),
                                               classe.contains(QLatin1String("jolly"), Qt::CaseInsensitive)));
        }
        EstrazioneLetta e;
        if (EstrazioneDiPagina(DataToISO(data), numeri, e) != DifettoEstrazione::Nessuno) continue;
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
// "ball", too few or too many of them, the jolly out of its place, elements left open, stray
// markup, and an end that may cut the page anywhere.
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

    // A draw element: one in three as a results site writes it (a real date, six distinct numbers,
    // the jolly, perhaps one more, everything closed), the others with any of the faults.
    QByteArray estrazione(int profondita) {
        const bool buona = tira(3) == 0;
        const QByteArray tag = scegli({"div", "div", "article", "section", "span", "li", "p", "td"});
        QByteArray e = "<" + tag + (buona ? QByteArray(" class=\"row lottoDraws\"")
                                          : scegli({" class=\"lottoDraws\"", " class=\"row lottoDraws\"", " class='\tlottoDraws\n'",
                                                    " class=\"lottoDrawsArchivio\"", " class=\"LottoDraws\"", " class=\"x lottoDraws y\"",
                                                    " class=lottoDraws", " id=\"lottoDraws\"", " class=\"lottoDraws\" class=\"altro\""})) + ">";
        if (!buona && tira(3) == 0) e += scegli({"<p>prima</p>", "<span>Concorso</span>", "<li class=\"ball\">4</li>"});
        if (buona) e += "<strong>" + dataBuona() + "</strong>";
        else if (tira(8) != 0) e += "<" + scegli({"strong", "strong", "b", "STRONG"}) + ">" + data() + "</strong>";
        if (!buona && profondita < 3 && tira(6) == 0) e += estrazione(profondita + 1);
        e += scegli({"<ul>", "<ol>", "<ul class=\"balls\">", ""});
        // Six numbers, the jolly (often marked as such), perhaps one more; a faulty element may
        // have a number short or too many, the jolly marked elsewhere, items of other classes.
        const int voci = buona ? 7 + tira(2) : 6 + tira(4);
        const int postoJolly = buona || tira(2) == 0 ? 6 : tira(voci);
        std::vector<int> numeri;
        while (numeri.size() < 8)
            if (const int n = 1 + tira(90); std::find(numeri.begin(), numeri.end(), n) == numeri.end()) numeri.push_back(n);
        for (int i = 0; i < voci; ++i) {
            if (!buona && tira(8) == 0) e += "<li" + scegli({" class=\"note\"", ""}) + ">" + numero() + "</li>";
            QByteArray classe = !buona && tira(8) == 0 ? " class=\"BALL superstar\"" : " class=\"ball\"";
            if (i == postoJolly && tira(2) == 0)
                classe = scegli({" class=\"ball jolly\"", " class=\"JollyBall\"", " class=\"ball ball-Jolly\""});
            e += "<li" + classe + ">";
            e += buona ? QByteArray::number(numeri[static_cast<std::size_t>(i)]) : numero();
            if (buona || tira(5) != 0) e += "</li>";
        }
        if (buona || tira(5) != 0) e += "</ul>";
        if (!buona && profondita < 3 && tira(8) == 0) e += estrazione(profondita + 1);
        if (buona || tira(6) != 0) e += "</" + tag + ">";
        return e + "\n";
    }

    QByteArray dataBuona() {
        return QByteArray::number(1 + tira(28)).rightJustified(2, '0') + '/' +
               QByteArray::number(1 + tira(12)).rightJustified(2, '0') + "/2025";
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

// A page of one draw element dated `data`, whose list holds `voci`: "|"-separated items, each
// "classe:testo" ("ball jolly:72"), or a text alone for the class "ball".
QString paginaDiUnElemento(const char* data, const char* voci) {
    QString p = QStringLiteral("<html><body><article class=\"lottoDraws\"><header><strong>%1</strong></header><ol>")
                    .arg(QString::fromUtf8(data));
    for (const QString& voce : QString::fromUtf8(voci).split(u'|')) {
        const qsizetype duePunti = voce.indexOf(u':');
        const QString classe = duePunti < 0 ? QStringLiteral("ball") : voce.left(duePunti);
        p += QStringLiteral("<li class=\"%1\">%2</li>").arg(classe, voce.mid(duePunti + 1));
    }
    return p + QStringLiteral("</ol></article></body></html>");
}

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

    // Each element is read exactly: six numbers, the jolly and at most one more, each digits alone.
    // An element read otherwise gives no draw and is named, with what the player is told.
    void elementoLettoEsattamente() {
        struct Caso {
            const char* nome;
            const char* data;
            const char* voci;
            const char* atteso;  // the draw read, or "scartata: " and the reason
        };
        const Caso casi[] = {
            {"sei, jolly e superstar", "05/01/2026", "61|6|17|28|39|50|ball jolly:72|ball superstar:83",
             "2026-01-05 6 17 28 39 50 61 72 83"},
            {"sei e jolly", "05/01/2026", "6|17|28|39|50|61|JollyBall:72", "2026-01-05 6 17 28 39 50 61 72 0"},
            {"jolly senza segno, al settimo posto", "05/01/2026", "6|17|28|39|50|61|72|83",
             "2026-01-05 6 17 28 39 50 61 72 83"},
            {"spazi intorno e zeri davanti", "05/01/2026", " 06 |\n17\t|28|39|50|61|ball ball-Jolly: 072 ",
             "2026-01-05 6 17 28 39 50 61 72 0"},
            {"sette numeri e il jolly", "05/01/2026", "6|17|28|39|50|61|83|ball jolly:72",
             "scartata: il jolly non segue i sei numeri"},
            {"jolly in testa", "05/01/2026", "ball jolly:72|6|17|28|39|50|61|83",
             "scartata: il jolly non segue i sei numeri"},
            {"due jolly", "05/01/2026", "6|17|28|39|50|61|ball jolly:72|ball jolly:83",
             "scartata: il jolly non segue i sei numeri"},
            {"nove numeri", "05/01/2026", "6|17|28|39|50|61|ball jolly:72|ball superstar:83|99",
             "scartata: ci sono numeri in pi\u00F9"},
            {"numero con una lettera", "05/01/2026", "6|1x|28|39|50|61|ball jolly:72", "scartata: un numero non si legge"},
            {"jolly con una lettera", "05/01/2026", "6|17|28|39|50|61|ball jolly:7z", "scartata: un numero non si legge"},
            {"superstar con una lettera", "05/01/2026", "6|17|28|39|50|61|ball jolly:72|ball superstar:8o",
             "scartata: un numero non si legge"},
            {"numero con un segno dopo", "05/01/2026", "6|17|28<sup>*</sup>|39|50|61|ball jolly:72",
             "scartata: un numero non si legge"},
            {"numero negativo", "05/01/2026", "6|17|-28|39|50|61|ball jolly:72", "scartata: un numero non si legge"},
            {"due numeri in uno", "05/01/2026", "6|17|28 29|39|50|61|ball jolly:72", "scartata: un numero non si legge"},
            // A place without digits is a number not drawn yet, as today's draw is announced.
            {"un posto senza cifre", "05/01/2026", "6|-|28|39|50|61|ball jolly:72", "scartata: mancano dei numeri"},
            {"sei numeri", "05/01/2026", "6|17|28|39|50|61", "scartata: mancano dei numeri"},
            {"cinque numeri e il jolly", "05/01/2026", "6|17|28|39|50|ball jolly:72", "scartata: mancano dei numeri"},
            {"numero oltre 90", "05/01/2026", "6|17|128|39|50|61|ball jolly:72", "scartata: un numero non \u00E8 tra 1 e 90"},
            {"jolly di ventidue cifre", "05/01/2026", "6|17|28|39|50|61|ball jolly:9999999999999999999999",
             "scartata: il jolly non \u00E8 tra 1 e 90"},
            {"data inesistente, nove numeri", "31/11/2025", "6|17|28|39|50|61|72|83|99", "scartata: la data non esiste"},
        };
        for (const Caso& c : casi) {
            const PaginaRisultati letta = LeggiPaginaRisultati(paginaDiUnElemento(c.data, c.voci));
            QStringList esito = righe(letta.estrazioni);
            for (const EstrazioneScartata& x : letta.scartate) {
                QCOMPARE(x.data, std::string(c.data));
                QVERIFY2(!x.tagliata, c.nome);
                esito << QStringLiteral("scartata: ") + QString::fromUtf8(TestoDifetto(x.difetto));
            }
            QVERIFY2(esito == QStringList{QString::fromUtf8(c.atteso)},
                     qPrintable(QString::fromUtf8(c.nome) + QStringLiteral(": ") + esito.join(QStringLiteral(", "))));
        }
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
