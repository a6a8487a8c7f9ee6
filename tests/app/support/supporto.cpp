#include "support/supporto.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include "app/core/avvio.h"
#include "app/core/frmownmnu.h"
#include "platform/cartella.h"
#include "platform/database.h"

namespace quintora::prova {

DoppioInterfaccia::DoppioInterfaccia() { InstallaInterfacciaUtente(this); }

DoppioInterfaccia::~DoppioInterfaccia() { InstallaInterfacciaUtente(nullptr); }

QList<BoxMostrato> DoppioInterfaccia::messaggi() const {
    QList<BoxMostrato> r;
    for (const auto& b : mostrati)
        if (b.tipo == BoxMostrato::Tipo::Messaggio) r << b;
    return r;
}

QList<BoxMostrato> DoppioInterfaccia::inputChiesti() const {
    QList<BoxMostrato> r;
    for (const auto& b : mostrati)
        if (b.tipo == BoxMostrato::Tipo::Input) r << b;
    return r;
}

void DoppioInterfaccia::nonPrevisto(const QString& cosa) {
    const QByteArray testo = ("Box without a scripted answer: " + cosa).toUtf8();
    qWarning("%s", testo.constData());
    QTest::qFail(testo.constData(), __FILE__, __LINE__);
}

Risposta DoppioInterfaccia::msgBox(const RichiestaMsgBox& r) {
    BoxMostrato b;
    b.tipo = BoxMostrato::Tipo::Messaggio;
    b.testo = r.testo;
    b.titolo = r.titolo;
    b.icona = r.icona;
    b.pulsanti = r.pulsanti;
    b.predefinito = r.predefinito;
    mostrati << b;
    if (risposte.isEmpty() && confermaAutomatica && r.pulsanti == Pulsanti::OK) return Risposta::OK;
    if (risposte.isEmpty()) {
        nonPrevisto(QStringLiteral("message \"%1\" titled \"%2\"").arg(r.testo, r.titolo));
        switch (r.pulsanti) {
        case Pulsanti::OK: return Risposta::OK;
        case Pulsanti::YesNo: return Risposta::No;
        default: return Risposta::Cancel;
        }
    }
    return risposte.takeFirst();
}

QString DoppioInterfaccia::inputBox(const RichiestaInputBox& r, bool& annullato) {
    BoxMostrato b;
    b.tipo = BoxMostrato::Tipo::Input;
    b.testo = r.prompt;
    b.titolo = r.titolo;
    mostrati << b;
    if (testi.isEmpty()) {
        nonPrevisto(QStringLiteral("input box \"%1\"").arg(r.prompt));
        annullato = true;
        return QString();
    }
    const QString t = testi.takeFirst();
    annullato = t.isNull();
    return t;
}

QString DoppioInterfaccia::apriFile(const RichiestaFile& r) {
    BoxMostrato b;
    b.tipo = BoxMostrato::Tipo::Apri;
    b.titolo = r.titolo;
    b.filtro = r.filtro;
    mostrati << b;
    if (file.isEmpty()) {
        nonPrevisto(QStringLiteral("open dialog \"%1\"").arg(r.filtro));
        return QString();
    }
    return file.takeFirst();
}

QString DoppioInterfaccia::salvaFile(const RichiestaFile& r) {
    BoxMostrato b;
    b.tipo = BoxMostrato::Tipo::Salva;
    b.titolo = r.titolo;
    b.filtro = r.filtro;
    b.chiediSovrascrittura = r.chiediSovrascrittura;
    mostrati << b;
    if (file.isEmpty()) {
        nonPrevisto(QStringLiteral("save dialog \"%1\"").arg(r.filtro));
        return QString();
    }
    return file.takeFirst();
}

Ambiente::Ambiente() {
    const QString db = percorsoDb();
    QFile::copy(QStringLiteral(QUINTORA_SHIPPED_DB), db);
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    // What the core needs, in case the shipped database does not hold it yet.
    esegui(QStringLiteral("CREATE TABLE IF NOT EXISTS costo (costocol NUMERIC)"));
    if (righe(QStringLiteral("costo")) == 0) esegui(QStringLiteral("INSERT INTO costo (costocol) VALUES (1.0)"));
    esegui(QStringLiteral("CREATE TABLE IF NOT EXISTS quotesistema (nome TEXT, importo NUMERIC)"));
    ImpostaCartellaProgramma(cartella());
}

Ambiente::~Ambiente() {
    ChiudiDbArchivio();
    ImpostaCartellaProgramma(QString());
}

QString Ambiente::percorsoDb() const { return dir_.filePath(NomeFileArchivio); }

namespace {
template <class F> auto conConnessione(const QString& percorso, F&& f) {
    const QString nome = QStringLiteral("supporto_") + QUuid::createUuid().toString();
    auto risultato = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        db.open();
        return f(db);
    }();
    QSqlDatabase::removeDatabase(nome);
    return risultato;
}
} // namespace

bool Ambiente::esegui(const QString& sql) {
    return conConnessione(percorsoDb(), [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        const bool ok = q.exec(sql);
        if (!ok) qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return ok;
    });
}

int Ambiente::righe(const QString& tabella) {
    return conConnessione(percorsoDb(), [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM ") + tabella) || !q.next()) return -1;
        return q.value(0).toInt();
    });
}

std::unique_ptr<Contesto> nuovoContesto() {
    Impostazioni imp;
    imp.saltaPausaSplash = true;
    return std::make_unique<Contesto>(imp);
}

std::unique_ptr<Contesto> avvia(Ambiente&) {
    auto c = nuovoContesto();
    if (!AvviaProgramma(*c)) {
        QTest::qFail("the start-up failed", __FILE__, __LINE__);
        return nullptr;
    }
    return c;
}

void distruggiSospese() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void spunta(frmOwnMnu* m, std::initializer_list<int> numeri, bool valore) {
    for (int n : numeri) m->chkPron[static_cast<std::size_t>(n - 1)]->setChecked(valore);
}

} // namespace quintora::prova
