#include "platform/messaggi.h"

#include "platform/barra_applicazioni.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStringList>
#include <vector>

namespace quintora {
namespace {

InterfacciaQt& interfacciaReale() {
    static InterfacciaQt reale;
    return reale;
}
InterfacciaUtente* installata = nullptr;

struct Tasto {
    QMessageBox::StandardButton qt;
    Risposta risposta;
};

std::vector<Tasto> tastiDi(Pulsanti p) {
    using B = QMessageBox;
    switch (p) {
    case Pulsanti::OK: return {{B::Ok, Risposta::OK}};
    case Pulsanti::OKCancel: return {{B::Ok, Risposta::OK}, {B::Cancel, Risposta::Cancel}};
    case Pulsanti::AbortRetryIgnore:
        return {{B::Abort, Risposta::Abort}, {B::Retry, Risposta::Retry}, {B::Ignore, Risposta::Ignore}};
    case Pulsanti::YesNoCancel:
        return {{B::Yes, Risposta::Yes}, {B::No, Risposta::No}, {B::Cancel, Risposta::Cancel}};
    case Pulsanti::YesNo: return {{B::Yes, Risposta::Yes}, {B::No, Risposta::No}};
    case Pulsanti::RetryCancel: return {{B::Retry, Risposta::Retry}, {B::Cancel, Risposta::Cancel}};
    }
    return {{B::Ok, Risposta::OK}};
}

QMessageBox::Icon iconaQt(Icona i) {
    switch (i) {
    case Icona::Critical: return QMessageBox::Critical;
    case Icona::Question: return QMessageBox::Question;
    case Icona::Exclamation: return QMessageBox::Warning;
    case Icona::Information: return QMessageBox::Information;
    case Icona::Nessuna: break;
    }
    return QMessageBox::NoIcon;
}

QString percorsoIniziale(const RichiestaFile& r) {
    if (r.cartella.isEmpty()) return r.nomeFile;
    if (r.nomeFile.isEmpty()) return r.cartella;
    return r.cartella + QLatin1Char('/') + r.nomeFile;
}

} // namespace

void InstallaInterfacciaUtente(InterfacciaUtente* interfaccia) { installata = interfaccia; }

InterfacciaUtente& InterfacciaCorrente() {
    return installata ? *installata : static_cast<InterfacciaUtente&>(interfacciaReale());
}

Risposta MsgBox(const QString& testo, Pulsanti pulsanti, Icona icona, const QString& titolo, int predefinito) {
    return InterfacciaCorrente().msgBox(
        RichiestaMsgBox{testo, pulsanti, icona, titolo, predefinito, ProprietarioPredefinito()});
}

QString InputBox(const QString& prompt, const QString& titolo, const QString& predefinito, bool* annullato) {
    bool a = false;
    QString testo =
        InterfacciaCorrente().inputBox(RichiestaInputBox{prompt, titolo, predefinito, ProprietarioPredefinito()}, a);
    if (annullato) *annullato = a;
    return a ? QString() : testo;
}

namespace {
RichiestaFile conProprietario(RichiestaFile r) {
    if (!r.proprietario) r.proprietario = ProprietarioPredefinito();
    return r;
}
} // namespace

QString DialogoApriFile(const RichiestaFile& r) { return InterfacciaCorrente().apriFile(conProprietario(r)); }
QString DialogoSalvaFile(const RichiestaFile& r) {
    const QString percorso = InterfacciaCorrente().salvaFile(conProprietario(r));
    return percorso.isEmpty() ? percorso : ConEstensionePredefinita(percorso, r.estensionePredefinita);
}

QString ConEstensionePredefinita(const QString& percorso, const QString& estensione) {
    if (estensione.isEmpty()) return percorso;
    const QString nome = QFileInfo(percorso).fileName();
    // Nothing to name ("", ".", ".."): left as it is.
    if (nome.count(QLatin1Char('.')) == nome.size()) return percorso;
    const QString finale = QLatin1Char('.') + estensione;
    if (nome.endsWith(finale, Qt::CaseInsensitive)) return percorso;
    // Dots at the end of a name end nothing: "sistema." is "sistema".
    QString base = percorso;
    while (base.endsWith(QLatin1Char('.'))) base.chop(1);
    return base + finale;
}

QString FiltroQt(const QString& filtro) {
    const QStringList parti = filtro.split(QLatin1Char('|'));
    QStringList voci;
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        QString modelli = parti[i + 1];
        modelli.replace(QLatin1Char(';'), QLatin1Char(' '));
        voci << parti[i] + QStringLiteral(" (") + modelli + QLatin1Char(')');
    }
    return voci.join(QStringLiteral(";;"));
}

namespace {

// The Italian text of each button, whatever language Qt's own dialogs speak. "Sì" and "No" have
// their letters, as the desktop's own boxes: S or N (with Alt or without) answers the box.
QString testoPulsante(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Yes: return QStringLiteral("&Sì");
    case QMessageBox::No: return QStringLiteral("&No");
    case QMessageBox::Cancel: return QStringLiteral("Annulla");
    case QMessageBox::Abort: return QStringLiteral("Interrompi");
    case QMessageBox::Retry: return QStringLiteral("Riprova");
    case QMessageBox::Ignore: return QStringLiteral("Ignora");
    default: return QStringLiteral("OK");
    }
}

// A fixed dialog border: a title and a close box, no minimise or maximise button.
constexpr Qt::WindowFlags BordoFisso = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

namespace {

// A box of several buttons none of which cancels (Yes/No, Abort/Retry/Ignore) can be left only by
// one of its buttons: Escape, Alt+F4 and the desktop's close do nothing, and its title bar has no
// close box. Anything else (a lone OK, a box with Cancel) closes on Escape as its Cancel or OK.
bool senzaUscita(Pulsanti p) { return p == Pulsanti::YesNo || p == Pulsanti::AbortRetryIgnore; }

class BoxSenzaUscita : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // Only a button ends the box; a close without one is refused.
        if (!clickedButton()) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

} // namespace

std::unique_ptr<QMessageBox> CreaMsgBox(const RichiestaMsgBox& r) {
    QWidget* genitore = r.proprietario;
    // A carriage return in a text is a line break on screen.
    QString testo = r.testo;
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::unique_ptr<QMessageBox> box;
    if (senzaUscita(r.pulsanti)) {
        box = std::make_unique<BoxSenzaUscita>(iconaQt(r.icona), r.titolo, testo, QMessageBox::NoButton, genitore,
                                               BordoFisso);
        // QMessageBox always asks for a close box: take it away again.
        box->setWindowFlag(Qt::WindowCloseButtonHint, false);
    } else {
        box = std::make_unique<QMessageBox>(iconaQt(r.icona), r.titolo, testo, QMessageBox::NoButton, genitore,
                                            BordoFisso);
    }
    const auto tasti = tastiDi(r.pulsanti);
    for (const auto& t : tasti) box->addButton(t.qt)->setText(testoPulsante(t.qt));
    const int indice = (r.predefinito >= 1 && r.predefinito <= static_cast<int>(tasti.size())) ? r.predefinito - 1 : 0;
    box->setDefaultButton(tasti[static_cast<std::size_t>(indice)].qt);
    TieniFuoriDallaBarra(*box);
    return box;
}

std::unique_ptr<QInputDialog> CreaInputBox(const RichiestaInputBox& r) {
    auto box = std::make_unique<QInputDialog>(r.proprietario, BordoFisso);
    box->setWindowTitle(r.titolo);
    box->setLabelText(r.prompt);
    box->setTextValue(r.predefinito);
    box->setOkButtonText(QStringLiteral("OK"));
    box->setCancelButtonText(QStringLiteral("Annulla"));
    // Room for a whole answer (a name of 25 characters) without scrolling it.
    if (auto* campo = box->findChild<QLineEdit*>())
        campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 26);
    TieniFuoriDallaBarra(*box);
    return box;
}

namespace {

// The save dialog gives the default extension to every name that does not end in it ("sistema
// 13.10.2026" too, whose last dot Qt takes for an extension's) before it checks the name: the
// question about replacing a file asks about the file that will be written. That question is the
// program's own message box, owned by the dialog like every other box (Qt's own would stand alone
// in the task bar), with Qt's text.
class DialogoFile : public QFileDialog {
public:
    DialogoFile(QWidget* genitore, const RichiestaFile& r)
        : QFileDialog(genitore, r.titolo, percorsoIniziale(r), FiltroQt(r.filtro)),
          estensione_(r.estensionePredefinita), chiediSovrascrittura_(r.chiediSovrascrittura) {}

    void accept() override {
        if (acceptMode() == AcceptSave && !estensione_.isEmpty()) {
            const QStringList scelti = selectedFiles();
            if (scelti.size() == 1 && !QFileInfo(scelti.constFirst()).isDir()) {
                const QString completo = ConEstensionePredefinita(scelti.constFirst(), estensione_);
                // The name box itself: Qt leaves it alone while it has the focus.
                auto* campo = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (completo != scelti.constFirst() && campo) campo->setText(completo);
            }
        }
        if (acceptMode() == AcceptSave && chiediSovrascrittura_ && !sostituireFile()) return;
        QFileDialog::accept();
    }

private:
    // False when the chosen file exists and the user would not replace it: the dialog stays.
    bool sostituireFile() {
        const QStringList scelti = selectedFiles();
        if (scelti.size() != 1) return true;
        const QFileInfo file(scelti.constFirst());
        if (!file.exists() || file.isDir()) return true;
        RichiestaMsgBox r;
        r.testo = QStringLiteral("%1 esiste già.\nVuoi sostituirlo?").arg(file.fileName());
        r.pulsanti = Pulsanti::YesNo;
        r.icona = Icona::Exclamation;
        r.titolo = windowTitle();
        r.predefinito = 2;  // No
        r.proprietario = this;
        return InterfacciaCorrente().msgBox(r) == Risposta::Yes;
    }

    const QString estensione_;
    const bool chiediSovrascrittura_;
};

} // namespace

std::unique_ptr<QFileDialog> CreaDialogoFile(const RichiestaFile& r, bool salva) {
    std::unique_ptr<QFileDialog> d = std::make_unique<DialogoFile>(r.proprietario, r);
    // Qt's own dialog, so that every caption below is the program's.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The question about replacing a file is the dialog's own (DialogoFile::accept), not Qt's.
    if (salva) d->setOption(QFileDialog::DontConfirmOverwrite);
    // The name typed without an extension is saved (and checked for overwriting) with the default one.
    if (salva) d->setDefaultSuffix(r.estensionePredefinita);
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
    d->setLabelText(QFileDialog::FileName, QStringLiteral("Nome file:"));
    d->setLabelText(QFileDialog::FileType, QStringLiteral("Tipo file:"));
    d->setLabelText(QFileDialog::Accept, salva ? QStringLiteral("Salva") : QStringLiteral("Apri"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
    // The list of names, wide enough for them, and the places beside it named in full: the detail
    // columns (size, kind, date) would be cut at the dialog's size.
    d->setViewMode(QFileDialog::List);
    d->resize(720, 440);
    if (auto* divisore = d->findChild<QSplitter*>(QStringLiteral("splitter"))) divisore->setSizes({170, 550});
    TieniFuoriDallaBarra(*d);
    return d;
}

bool InstallaTraduzioneQt() {
    static QTranslator traduzione;
    if (!traduzione.isEmpty()) return true;
    if (!traduzione.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&traduzione);
}

Risposta InterfacciaQt::msgBox(const RichiestaMsgBox& r) {
    auto box = CreaMsgBox(r);
    box->exec();
    const auto premuto = box->standardButton(box->clickedButton());
    const auto tasti = tastiDi(r.pulsanti);
    for (const auto& t : tasti)
        if (t.qt == premuto) return t.risposta;
    // Closed without a button: only a box with an OK or a Cancel button lets itself be closed so.
    if (r.pulsanti == Pulsanti::OK) return Risposta::OK;
    return Risposta::Cancel;
}

QString InterfacciaQt::inputBox(const RichiestaInputBox& r, bool& annullato) {
    auto box = CreaInputBox(r);
    const bool ok = box->exec() == QDialog::Accepted;
    annullato = !ok;
    return ok ? box->textValue() : QString();
}

namespace {
QString sceltaFile(const RichiestaFile& r, bool salva) {
    auto d = CreaDialogoFile(r, salva);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return QString();
    return d->selectedFiles().constFirst();
}
} // namespace

QString InterfacciaQt::apriFile(const RichiestaFile& r) { return sceltaFile(r, false); }

QString InterfacciaQt::salvaFile(const RichiestaFile& r) { return sceltaFile(r, true); }

} // namespace quintora
