// The player's guide guida.pdf: the build writes it next to the program, where the toolbar's help
// button asks the desktop to open it, and it is a whole PDF with the pages of the guide. The tool
// that writes it refuses a source it can't read or a missing picture, and then leaves an earlier
// guide as it was. Every caption the guide quotes is one of the program's texts.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the test reads of a PDF file: its header, its end, where its cross-reference table starts
// and its pages, counted both as page objects and as the page tree's own count.
struct LetturaPdf {
    bool intestazione = false;      // begins with "%PDF-"
    bool fine = false;              // ends with "%%EOF" (and a line end)
    bool riferimentiValidi = false; // "startxref" points at the "xref" table
    int oggettiPagina = 0;          // objects "/Type /Page"
    int conteggioPagine = -1;       // "/Count" of the page tree "/Type /Pages"
};

LetturaPdf LeggiPdf(const QByteArray& dati) {
    LetturaPdf l;
    l.intestazione = dati.startsWith("%PDF-");
    l.fine = dati.trimmed().endsWith("%%EOF");
    const qsizetype posStart = dati.lastIndexOf("startxref");
    if (posStart >= 0) {
        bool ok = false;
        const qsizetype inizio = posStart + 9;
        const qsizetype fineNumero = dati.indexOf("%%EOF", inizio);
        const qint64 offset = dati.mid(inizio, fineNumero - inizio).trimmed().toLongLong(&ok);
        l.riferimentiValidi = ok && offset > 0 && offset < dati.size() && dati.mid(offset, 4) == "xref";
    }
    const QString testo = QString::fromLatin1(dati);
    l.oggettiPagina = static_cast<int>(testo.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"))));
    const QRegularExpressionMatch albero =
        QRegularExpression(QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Count\\s+(\\d+)|/Count\\s+(\\d+)[^>]*?/Type\\s*/Pages\\b"))
            .match(testo);
    if (albero.hasMatch())
        l.conteggioPagine = (albero.captured(1).isEmpty() ? albero.captured(2) : albero.captured(1)).toInt();
    return l;
}

QByteArray LeggiFile(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ScriviFile(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(percorso));
    f.write(dati);
}

// Runs the tool; its exit code, or -1 when it could not run or did not finish.
int GeneraGuida(const QString& sorgente, const QString& destinazione) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(QUINTORA_GENERA_GUIDA), {sorgente, destinazione});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return -1;
    return p.exitCode();
}


// The string literals of the program's sources, comments left out: a literal continued by the
// ones right after it is one text, escapes are read, a mnemonic's "&" is dropped and every run of
// blanks or line ends is one blank.
QStringList TestiDelProgramma(const QString& cartella) {
    QStringList testi;
    QDirIterator it(cartella, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString codice = QString::fromUtf8(LeggiFile(it.next()));
        const qsizetype n = codice.size();
        QString corrente;
        bool aperto = false;  // a literal that the next one may continue
        auto chiudi = [&] {
            if (!aperto) return;
            corrente.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
            corrente.replace(QStringLiteral("\x01"), QStringLiteral("&"));
            testi << corrente.simplified();
            corrente.clear();
            aperto = false;
        };
        for (qsizetype i = 0; i < n;) {
            const QChar c = codice[i];
            const QChar dopo = i + 1 < n ? codice[i + 1] : QChar();
            if (c == QLatin1Char('/') && dopo == QLatin1Char('/')) {
                i = codice.indexOf(QLatin1Char('\n'), i);
                if (i < 0) i = n;
            } else if (c == QLatin1Char('/') && dopo == QLatin1Char('*')) {
                i = codice.indexOf(QStringLiteral("*/"), i + 2);
                i = i < 0 ? n : i + 2;
            } else if (c == QLatin1Char('\'') && i > 0 && codice[i - 1].isLetterOrNumber()) {
                ++i;  // a digit separator (30'000)
            } else if (c == QLatin1Char('\'')) {
                for (++i; i < n && codice[i] != QLatin1Char('\''); ++i)
                    if (codice[i] == QLatin1Char('\\')) ++i;
                ++i;
                chiudi();
            } else if (c == QLatin1Char('"')) {
                for (++i; i < n && codice[i] != QLatin1Char('"'); ++i) {
                    if (codice[i] == QLatin1Char('\\') && i + 1 < n) {
                        const QChar e = codice[++i];
                        corrente += e == QLatin1Char('n') || e == QLatin1Char('r') || e == QLatin1Char('t') ? QChar(' ') : e;
                    } else {
                        corrente += codice[i];
                    }
                }
                ++i;
                aperto = true;
            } else {
                if (!c.isSpace()) chiudi();
                ++i;
            }
        }
        chiudi();
    }
    return testi;
}

// The texts the guide quotes in double quotes, each with the words around it for the message.
struct Citazione {
    QString testo;
    QString contesto;
};

QList<Citazione> CitazioniDellaGuida(const QString& guida, QString& errore) {
    QList<Citazione> citazioni;
    // Paragraphs, so that a quote left open shows where it is.
    for (const QString& paragrafo : guida.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")))) {
        const QString testo = paragrafo.simplified();
        if (testo.count(QLatin1Char('"')) % 2 != 0) errore += QStringLiteral("virgolette spaiate: ") + testo + QLatin1Char('\n');
        static const QRegularExpression virgolette(QStringLiteral("\"([^\"]*)\""));
        for (auto m = virgolette.globalMatch(testo); m.hasNext();) {
            const auto c = m.next();
            citazioni.append({c.captured(1), testo.mid(std::max<qsizetype>(0, c.capturedStart() - 30), c.capturedLength() + 60)});
        }
    }
    return citazioni;
}

// Whether the quote is found in the program's texts: "…" stands for what the program fills in
// (each piece between is looked for by itself), and a number may stand where the program's text
// has a place-holder (%1).
bool TestoDelProgramma(const QString& citazione, const QString& testi) {
    for (const QString& pezzo : citazione.split(QChar(0x2026), Qt::SkipEmptyParts)) {
        const QString p = pezzo.simplified();
        if (p.isEmpty()) continue;
        QString modello;
        for (qsizetype i = 0; i < p.size();) {
            if (p[i].isDigit()) {
                qsizetype j = i;
                while (j < p.size() && p[j].isDigit()) ++j;
                modello += QStringLiteral("(?:%1|%\\d)").arg(p.mid(i, j - i));
                i = j;
            } else {
                modello += QRegularExpression::escape(p.mid(i, 1));
                ++i;
            }
        }
        if (!QRegularExpression(modello).match(testi).hasMatch()) return false;
    }
    return true;
}

// Quotes of the guide that are no caption: sample values that the program composes or reads.
const char* const NonDidascalie[] = {
    "N-1 (5 punti), al 100%",                          // a system's description, composed by the reduction
    "N-1 (5 punti), colonne tolte",                    // the same after reduced columns were deleted by hand
    "Sistema 10 numeri, 2 colonne, garanzia 3 punti",  // an entry of the list of matrices, read from the file
};

} // namespace

class TestGuida : public QObject {
    Q_OBJECT
private slots:
    void guidaSpeditaAccantoAlProgramma();
    void guidaSpeditaIntera();
    void strumentoScriveImmaginiEPagine();
    void strumentoRifiutaSenzaToccareLaGuida_data();
    void strumentoRifiutaSenzaToccareLaGuida();
    void citazioniSonoTestiDelProgramma();
};

void TestGuida::guidaSpeditaAccantoAlProgramma() {
    // The help button opens guida.pdf of the program folder: the build puts it there, beside the
    // program's database, and the program folder of a build is the folder of its executables.
    const QFileInfo guida(QStringLiteral(QUINTORA_SHIPPED_GUIDA));
    QVERIFY2(guida.isFile(), qPrintable(guida.filePath()));
    QCOMPARE(guida.fileName(), QStringLiteral("guida.pdf"));
    QCOMPARE(guida.absolutePath(), QFileInfo(QStringLiteral(QUINTORA_SHIPPED_DB)).absolutePath());
    QCOMPARE(guida.absolutePath(), QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath());
    // Not older than its source: the build writes it again whenever the text changes.
    QVERIFY(guida.lastModified() >= QFileInfo(QStringLiteral(QUINTORA_GUIDA_SORGENTE)).lastModified());
}

void TestGuida::guidaSpeditaIntera() {
    const QByteArray dati = LeggiFile(QStringLiteral(QUINTORA_SHIPPED_GUIDA));
    QVERIFY(dati.size() > 20 * 1024);
    const LetturaPdf l = LeggiPdf(dati);
    QVERIFY(l.intestazione);
    QVERIFY(l.fine);
    QVERIFY(l.riferimentiValidi);
    QCOMPARE(l.oggettiPagina, l.conteggioPagine);
    // Fourteen chapters, each starting on a page of its own, most of them a page or two long.
    QVERIFY2(l.oggettiPagina >= 14 && l.oggettiPagina <= 45, qPrintable(QString::number(l.oggettiPagina)));
}

void TestGuida::strumentoScriveImmaginiEPagine() {
    // Two chapters give two pages at least; the picture, named relative to the text's folder,
    // goes into the PDF.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage immagine(40, 30, QImage::Format_RGB32);
    immagine.fill(Qt::yellow);
    QVERIFY(immagine.save(dir.filePath(QStringLiteral("figura.png"))));
    ScriviFile(dir.filePath(QStringLiteral("guida.md")),
               "# Primo capitolo\n\nTesto con la **finestra**.\n\n![Figura](figura.png)\n\n"
               "# Secondo capitolo\n\n- una voce\n- un'altra voce\n");
    QCOMPARE(GeneraGuida(dir.filePath(QStringLiteral("guida.md")), dir.filePath(QStringLiteral("guida.pdf"))), 0);
    const QByteArray dati = LeggiFile(dir.filePath(QStringLiteral("guida.pdf")));
    const LetturaPdf l = LeggiPdf(dati);
    QVERIFY(l.intestazione && l.fine && l.riferimentiValidi);
    QCOMPARE(l.oggettiPagina, 2);
    QCOMPARE(l.conteggioPagine, 2);
    QVERIFY(dati.contains("/Subtype /Image"));
}

void TestGuida::strumentoRifiutaSenzaToccareLaGuida_data() {
    QTest::addColumn<QByteArray>("testo");     // the source written ("" = no source at all)
    QTest::addColumn<bool>("scriviSorgente");
    QTest::newRow("sorgente mancante") << QByteArray() << false;
    QTest::newRow("sorgente vuota") << QByteArray("  \n\n") << true;
    QTest::newRow("immagine mancante") << QByteArray("# Guida\n\n![Manca](manca.png)\n") << true;
}

void TestGuida::strumentoRifiutaSenzaToccareLaGuida() {
    QFETCH(QByteArray, testo);
    QFETCH(bool, scriviSorgente);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sorgente = dir.filePath(QStringLiteral("guida.md"));
    if (scriviSorgente) ScriviFile(sorgente, testo);
    const QString pdf = dir.filePath(QStringLiteral("guida.pdf"));
    const QByteArray precedente("%PDF-1.4 la guida di prima\n%%EOF\n");
    ScriviFile(pdf, precedente);
    QVERIFY(GeneraGuida(sorgente, pdf) > 0);
    QCOMPARE(LeggiFile(pdf), precedente);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             scriviSorgente ? QStringList({"guida.md", "guida.pdf"}) : QStringList({"guida.pdf"}));
}

// A caption the program changes, or one the guide misquotes, is found here rather than by a player
// looking for it on the screen.
void TestGuida::citazioniSonoTestiDelProgramma() {
    const QStringList elenco = TestiDelProgramma(QStringLiteral(QUINTORA_SORGENTI_PROGRAMMA));
    QVERIFY(elenco.size() > 1000);
    const QString testi = elenco.join(QChar(1));
    QString errore;
    const QList<Citazione> citazioni =
        CitazioniDellaGuida(QString::fromUtf8(LeggiFile(QStringLiteral(QUINTORA_GUIDA_SORGENTE))), errore);
    QVERIFY(citazioni.size() > 300);
    QStringList mancanti;
    for (const Citazione& c : citazioni) {
        if (std::find(std::begin(NonDidascalie), std::end(NonDidascalie), c.testo.toStdString()) != std::end(NonDidascalie))
            continue;
        if (!TestoDelProgramma(c.testo, testi)) mancanti << QStringLiteral("\"%1\" in: %2").arg(c.testo, c.contesto);
    }
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestGuida)
#include "test_guida.moc"
