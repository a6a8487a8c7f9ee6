// Writes the player's guide guida.pdf from its Markdown source (data/guida/guida.md).
//
//     genera_guida <guida.md> <guida.pdf>
//
// The text is laid out by QTextDocument and written with QPdfWriter on A4 pages, with the page
// number at the foot of each page; every top-level heading but the first starts a new page.
// Pictures named in the text are read relative to the source's folder; a missing one is an error.
// The PDF is written to a temporary file and put in place only when complete, so a failed run
// leaves any earlier guide untouched. Runs without a display (the offscreen platform).

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

namespace {

int Errore(const QString& testo) {
    std::fprintf(stderr, "genera_guida: %s\n", qPrintable(testo));
    return 1;
}

// The widest a picture is shown, in pixels at 96 dpi: about 16 cm, within the page's text width.
constexpr double LarghezzaMassimaImmagine = 600.0;

// Every picture named in the text must be there: a guide that silently lost a picture would be
// shipped as if it were complete. Pictures wider than the text are shown scaled down.
bool VerificaImmagini(QTextDocument& documento, QString& errore) {
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frammento = it.fragment();
            if (!frammento.isValid() || !frammento.charFormat().isImageFormat()) continue;
            QTextImageFormat formato = frammento.charFormat().toImageFormat();
            const QVariant risorsa = documento.resource(QTextDocument::ImageResource, QUrl(formato.name()));
            QImage immagine;
            if (risorsa.canConvert<QImage>()) immagine = risorsa.value<QImage>();
            if (immagine.isNull() && risorsa.canConvert<QByteArray>()) immagine.loadFromData(risorsa.toByteArray());
            if (immagine.isNull()) {
                errore = QStringLiteral("immagine mancante o illeggibile: %1").arg(formato.name());
                return false;
            }
            if (immagine.width() > LarghezzaMassimaImmagine) {
                formato.setWidth(LarghezzaMassimaImmagine);
                formato.setHeight(LarghezzaMassimaImmagine * immagine.height() / immagine.width());
                QTextCursor cursore(&documento);
                cursore.setPosition(frammento.position());
                cursore.setPosition(frammento.position() + frammento.length(), QTextCursor::KeepAnchor);
                cursore.setCharFormat(formato);
            }
        }
    }
    return true;
}

// Every top-level heading after the first begins a page of its own.
void SpezzaCapitoli(QTextDocument& documento) {
    bool primo = true;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() != 1) continue;
        if (primo) {
            primo = false;
            continue;
        }
        QTextCursor cursore(b);
        QTextBlockFormat formato = b.blockFormat();
        formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursore.setBlockFormat(formato);
    }
}

} // namespace

int main(int argc, char** argv) {
    // No display is needed: the text is only laid out and written.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build runs without a desktop session: a private runtime folder spares the platform's warning.
    QTemporaryDir cartellaRuntime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && cartellaRuntime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(cartellaRuntime.path()));
    QGuiApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() != 3) return Errore(QStringLiteral("uso: genera_guida <guida.md> <guida.pdf>"));
    const QString sorgente = argomenti.at(1);
    const QString destinazione = argomenti.at(2);

    QFile file(sorgente);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Errore(QStringLiteral("impossibile leggere %1: %2").arg(sorgente, file.errorString()));
    const QString testo = QString::fromUtf8(file.readAll());
    file.close();
    if (testo.trimmed().isEmpty()) return Errore(QStringLiteral("%1 è vuoto").arg(sorgente));

    QTextDocument documento;
    QFont carattere(QStringLiteral("DejaVu Sans"), 10);
    documento.setDefaultFont(carattere);
    // Pictures are named relative to the text's own folder.
    documento.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sorgente).absolutePath() + QLatin1Char('/')));
    documento.setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(QFileInfo(sorgente).absoluteFilePath()).toString());
    documento.setMarkdown(testo);
    SpezzaCapitoli(documento);
    QString errore;
    if (!VerificaImmagini(documento, errore)) return Errore(errore);

    QSaveFile uscita(destinazione);
    if (!uscita.open(QIODevice::WriteOnly))
        return Errore(QStringLiteral("impossibile scrivere %1: %2").arg(destinazione, uscita.errorString()));
    {
        QPdfWriter pdf(&uscita);
        pdf.setTitle(QStringLiteral("Quintora 3.0 - Guida del giocatore"));
        pdf.setCreator(QStringLiteral("Quintora 3.0"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        pdf.setResolution(300);
        documento.print(&pdf);
    }
    if (!uscita.commit())
        return Errore(QStringLiteral("impossibile scrivere %1: %2").arg(destinazione, uscita.errorString()));
    return 0;
}
