// The printing layer: the document's coordinates, style state and page store, on the recording
// printer.
#include <QtTest>
#include <sys/resource.h>
#include <csignal>

#include "platform/documento_stampa.h"
#include "support/stampante_prova.h"

using namespace quintora;
using namespace quintora::prova;

class TestDocumentoStampa : public QObject {
    Q_OBJECT
private slots:
    void scalaDellaPaginaInPixel();
    void casiLimiteDelDocumento();
    void archivioDiTrePagine();
    void archivioPieno();
    void paginaDopoIlSaltoMantieneLoStato();
    void misureDelTesto();
};

void TestDocumentoStampa::scalaDellaPaginaInPixel() {
    StampanteRegistratrice stampante(4800, 6600);
    DocumentoStampa d;
    QVERIFY(d.StartDoc());
    QVERIFY(d.ScaleMode(0, 0, 3000, 4000));
    QCOMPARE(d.ConvertiInDispositivo(100, 200), QPoint(160, 330));
    QCOMPARE(d.ConvertiInUtente(160, 330), QPoint(100, 200));
    QCOMPARE(d.ScaleWidth(), std::int16_t(3000));
    QCOMPARE(d.ScaleHeight(), std::int16_t(4000));
    // Until a scale is set one user unit is one printer pixel.
    DocumentoStampa nuovo;
    QVERIFY(nuovo.StartDoc());
    QCOMPARE(nuovo.ConvertiInDispositivo(123, 456), QPoint(123, 456));
    // Font cells: 8 pt at 600 dpi is 67, raised to 68; 12 pt stays 100.
    QCOMPARE(d.altezzaCella(8), 68);
    QCOMPARE(d.altezzaCella(12), 100);
    StampanteRegistratrice a300(2400, 3300, 300);
    DocumentoStampa d300;
    QVERIFY(d300.StartDoc());
    QCOMPARE(d300.altezzaCella(19), 80);
}

void TestDocumentoStampa::casiLimiteDelDocumento() {
    StampanteRegistratrice stampante;
    DocumentoStampa d;
    // Setters before StartDoc are ignored and store nothing; Orientation is taken.
    d.FontSize(12);
    d.LineWidth(7);
    d.foreColor(0xFF);
    QCOMPARE(d.FontSize(), std::int16_t(0));
    QCOMPARE(d.LineWidth(), 0);
    QCOMPARE(d.foreColor(), 0u);
    QCOMPARE(d.TextWidth(QStringLiteral("abc")), 0);
    d.Orientation(2);
    QCOMPARE(stampante.orientamenti, std::vector<int>{2});
    QVERIFY(d.StartDoc());
    d.Orientation(1);  // a document is open: ignored
    QCOMPARE(stampante.orientamenti.size(), std::size_t(1));
    QVERIFY(d.ScaleMode(0, 0, 3000, 4000));

    struct Caso {
        const char* nome;
        bool accettato;
    };
    const Caso nomi[] = {{"verdana", true}, {"abcdefghijklmnopqrstuvwxyz01234", true},
                         {"abcdefghijklmnopqrstuvwxyz012345", false}};
    for (const Caso& c : nomi) {
        const QString prima = d.FontName();
        QCOMPARE(d.FontName(QString::fromLatin1(c.nome)), c.accettato);
        QCOMPARE(d.FontName(), c.accettato ? QString::fromLatin1(c.nome) : prima);
    }
    // A zero-width scale is an error that keeps the scale.
    QVERIFY(!d.ScaleMode(0, 0, 0, 100));
    QCOMPARE(d.ScaleRight(), std::int16_t(3000));
    QCOMPARE(d.ConvertiInDispositivo(100, 200), QPoint(160, 330));
    QVERIFY(!d.ScaleMode(-20000, 0, 20000, 100));  // width beyond 16 bits
    // LineWidth is in printer pixels whatever the scale; a circle's raggio is its diameter.
    d.LineWidth(10);
    d.DrawLine(0, 0, 100, 0);
    d.DrawCircle(false, 500, 500, 100);
    // A foreColor passed to PrintOut stays; a backColor passed to DrawRect fills that one only.
    d.PrintOut(10, 10, QStringLiteral("a"), 0xFF);
    d.PrintOut(10, 60, QStringLiteral("b"));
    QCOMPARE(d.foreColor(), 0xFFu);
    d.DrawRect(true, 0, 0, 50, 50, -1, 0x00FF00);
    QCOMPARE(d.FillColor(), 0u);
    QVERIFY(d.EndDoc());
    d.FontSize(20);  // after EndDoc: ignored
    QCOMPARE(d.FontSize(), std::int16_t(0));
    d.Orientation(2);
    QCOMPARE(stampante.orientamenti.size(), std::size_t(1));

    PaginaRegistrata p;
    QVERIFY(d.getPage(1, p));
    QVERIFY(!d.getPage(2, p));
    using T = OperazionePagina::Tipo;
    std::vector<const OperazionePagina*> penne, ellissi;
    for (const auto& op : p.operazioni) {
        if (op.tipo == T::Penna) penne.push_back(&op);
        if (op.tipo == T::Ellisse) ellissi.push_back(&op);
    }
    QVERIFY(!penne.empty());
    QCOMPARE(penne.back()->x1, 10);
    QCOMPARE(ellissi.size(), std::size_t(1));
    QCOMPARE(QPoint(ellissi[0]->x1, ellissi[0]->y1), d.ConvertiInDispositivo(450, 450));
    QCOMPARE(QPoint(ellissi[0]->x2, ellissi[0]->y2), d.ConvertiInDispositivo(550, 550));
    int colori = 0;
    for (const auto& op : p.operazioni)
        if (op.tipo == T::ColoreTesto && op.valore == 0xFF) ++colori;
    QCOMPARE(colori, 1);

    // StartDoc at once followed by EndDoc: one blank page.
    DocumentoStampa vuoto;
    QVERIFY(vuoto.StartDoc());
    QVERIFY(vuoto.EndDoc());
    QCOMPARE(vuoto.Pages(), 1);
    QVERIFY(vuoto.getPage(1, p));
    for (const auto& op : p.operazioni) QVERIFY(op.tipo != T::Testo && op.tipo != T::Linea && op.tipo != T::Rettangolo);
}

void TestDocumentoStampa::archivioDiTrePagine() {
    StampanteRegistratrice stampante;
    QString percorso;
    {
        DocumentoStampa d;
        QVERIFY(d.StartDoc());
        d.ScaleMode(0, 0, 3000, 4000);
        for (int pagina = 1; pagina <= 3; ++pagina) {
            if (pagina > 1) QVERIFY(d.NewPage());
            QCOMPARE(d.Page(), pagina);
            d.PrintOut(100, 100, QStringLiteral("pagina %1").arg(pagina));
        }
        QVERIFY(d.EndDoc());
        QCOMPARE(d.Pages(), 3);
        const auto& inizi = d.archivio().inizi();
        QCOMPARE(inizi.size(), std::size_t(4));
        percorso = d.archivio().percorso();
        QVERIFY(!percorso.isEmpty());
        QVERIFY(!percorso.startsWith(QCoreApplication::applicationDirPath()));
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray tutto = file.readAll();
        QCOMPARE(qint64(tutto.size()), inizi.back());
        for (int pagina = 1; pagina <= 3; ++pagina) {
            PaginaRegistrata p;
            QVERIFY(d.getPage(pagina, p));
            // The store is the pages end to end.
            const QByteArray byte = tutto.mid(inizi[std::size_t(pagina - 1)], inizi[std::size_t(pagina)] - inizi[std::size_t(pagina - 1)]);
            QCOMPARE(byte, p.serializza());
            bool trovata = false;
            for (const auto& op : p.operazioni) trovata |= op.testo == QStringLiteral("pagina %1").arg(pagina);
            QVERIFY(trovata);
        }
    }
    QVERIFY(!QFile::exists(percorso));  // gone with the document
}

void TestDocumentoStampa::archivioPieno() {
    // A store that can't grow (the file size limit stands for a full disk): the page break fails,
    // the document is failed and never complete, so nothing of it can be shown or printed.
    StampanteRegistratrice stampante;
    DocumentoStampa d;
    QVERIFY(d.StartDoc());
    d.ScaleMode(0, 0, 3000, 4000);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit prima{};
    getrlimit(RLIMIT_FSIZE, &prima);
    rlimit limite = prima;
    limite.rlim_cur = 20000;
    setrlimit(RLIMIT_FSIZE, &limite);
    bool fallito = false;
    for (int pagina = 0; pagina < 100 && !fallito; ++pagina) {
        for (int i = 0; i < 50; ++i) d.PrintOut(100, 40 * i, QStringLiteral("riga di prova numero %1").arg(i));
        fallito = !d.NewPage();
    }
    setrlimit(RLIMIT_FSIZE, &prima);
    QVERIFY(fallito);
    QVERIFY(d.guasto());
    QVERIFY(!d.errore().isEmpty());
    QVERIFY(!d.EndDoc());
    QVERIFY(!d.completo());
    PaginaRegistrata p;
    QVERIFY(!d.getPage(1, p));
    // Every page written before the failure is whole.
    const auto& inizi = d.archivio().inizi();
    QCOMPARE(QFileInfo(d.archivio().percorso()).size(), inizi.back());
}

void TestDocumentoStampa::paginaDopoIlSaltoMantieneLoStato() {
    StampanteRegistratrice stampante;
    DocumentoStampa d;
    QVERIFY(d.StartDoc());
    d.ScaleMode(0, 0, 3000, 4000);
    d.FontName(QStringLiteral("verdana"));
    d.FontSize(12);
    d.FontBold(true);
    d.Alignment(TaDestra);
    QVERIFY(d.NewPage());
    d.PrintOut(100, 200, QStringLiteral("x"));
    QVERIFY(d.EndDoc());
    PaginaRegistrata p;
    QVERIFY(d.getPage(2, p));
    using T = OperazionePagina::Tipo;
    const OperazionePagina* carattere = nullptr;
    int allineamento = -1;
    std::int64_t sfondo = -1;
    for (const auto& op : p.operazioni) {
        if (op.tipo == T::Carattere) carattere = &op;
        if (op.tipo == T::Allineamento) allineamento = op.valore;
        if (op.tipo == T::SfondoTesto) sfondo = op.valore;
        if (op.tipo == T::Testo) QCOMPARE(QPoint(op.x1, op.y1), QPoint(160, 330));
    }
    QVERIFY(carattere);
    QCOMPARE(carattere->carattere.nome, QStringLiteral("verdana"));
    QCOMPARE(carattere->carattere.cella, 100);
    QVERIFY(carattere->carattere.grassetto);
    QCOMPARE(allineamento, int(TaDestra));
    QCOMPARE(sfondo, 0);  // the stored backColor, black until set
}

void TestDocumentoStampa::misureDelTesto() {
    StampanteRegistratrice stampante;
    DocumentoStampa d;
    QVERIFY(d.StartDoc());
    d.FontName(QStringLiteral("verdana"));
    d.FontSize(12);
    const int media = QFontMetrics(FontDiPagina(CaratterePagina{QStringLiteral("verdana"), 100})).averageCharWidth();
    // In printer pixels (no scale set): capitals count one and a half.
    auto attesa = [&](const QString& t) {
        std::int32_t totale = 0;
        for (QChar ch : t) totale = std::int32_t(std::nearbyint(totale + (ch.isUpper() ? 1.5 * media : double(media))));
        return totale;
    };
    QCOMPARE(d.TextWidth(QStringLiteral("AB")), attesa(QStringLiteral("AB")));
    QCOMPARE(d.TextWidth(QStringLiteral("ab")), 2 * media);
    QCOMPARE(d.TextHeight(QStringLiteral("a")), d.TextHeight(QStringLiteral("Tutt'altro testo")));
    QVERIFY(d.TextHeight() >= 100);
}

QTEST_MAIN(TestDocumentoStampa)
#include "test_documento_stampa.moc"
