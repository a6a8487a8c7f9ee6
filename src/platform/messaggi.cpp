#include "platform/messaggi.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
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
    return InterfacciaCorrente().msgBox(RichiestaMsgBox{testo, pulsanti, icona, titolo, predefinito});
}

QString InputBox(const QString& prompt, const QString& titolo, const QString& predefinito, bool* annullato) {
    bool a = false;
    QString testo = InterfacciaCorrente().inputBox(RichiestaInputBox{prompt, titolo, predefinito}, a);
    if (annullato) *annullato = a;
    return a ? QString() : testo;
}

QString DialogoApriFile(const RichiestaFile& r) { return InterfacciaCorrente().apriFile(r); }
QString DialogoSalvaFile(const RichiestaFile& r) { return InterfacciaCorrente().salvaFile(r); }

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

Risposta InterfacciaQt::msgBox(const RichiestaMsgBox& r) {
    // A carriage return in a text is a line break on screen.
    QString testo = r.testo;
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(iconaQt(r.icona), r.titolo, testo, QMessageBox::NoButton, QApplication::activeWindow());
    const auto tasti = tastiDi(r.pulsanti);
    for (const auto& t : tasti) box.addButton(t.qt);
    const int indice = (r.predefinito >= 1 && r.predefinito <= static_cast<int>(tasti.size())) ? r.predefinito - 1 : 0;
    box.setDefaultButton(tasti[static_cast<std::size_t>(indice)].qt);
    box.exec();
    const auto premuto = box.standardButton(box.clickedButton());
    for (const auto& t : tasti)
        if (t.qt == premuto) return t.risposta;
    // Closed without a button (only possible where an escape button exists).
    if (r.pulsanti == Pulsanti::YesNo) return Risposta::No;
    if (r.pulsanti == Pulsanti::OK) return Risposta::OK;
    return Risposta::Cancel;
}

QString InterfacciaQt::inputBox(const RichiestaInputBox& r, bool& annullato) {
    bool ok = false;
    const QString testo = QInputDialog::getText(QApplication::activeWindow(), r.titolo, r.prompt, QLineEdit::Normal,
                                                r.predefinito, &ok);
    annullato = !ok;
    return ok ? testo : QString();
}

QString InterfacciaQt::apriFile(const RichiestaFile& r) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.titolo, percorsoIniziale(r), FiltroQt(r.filtro));
}

QString InterfacciaQt::salvaFile(const RichiestaFile& r) {
    QFileDialog::Options opzioni;
    if (!r.chiediSovrascrittura) opzioni |= QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), r.titolo, percorsoIniziale(r), FiltroQt(r.filtro),
                                        nullptr, opzioni);
}

} // namespace quintora
