/*
 * Carries out the test fixtures around the program. A user-interface double logs each box and
 * answers it from scripted queues. An environment holds a private writable copy of the shipped
 * database. ProgrammaAvviato starts the program on a new environment, and closes it by first
 * checking the awaited windows and then dropping the context before the environment. Timers, event
 * filters and polling let a test act when a window appears, and the helpers build column tables,
 * tick numbers and click through forms the way a user would.
 */
#include "support/supporto.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QSqlError>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QUuid>

#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/main/avvio.h"
#include "app/main/frmownmnu.h"
#include "app/system/form7.h"
#include "platform/cartella.h"
#include "platform/database.h"
#include "support/modale.h"

namespace quintora::prova {

// Only while this object lives is it the user interface the program talks to.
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

// qFail records the failure but does not stop the caller, so each box still returns the fallback
// answer that follows.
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
    b.proprietario = r.proprietario;
    mostrati << b;
    // Scripted answers are taken in order, whatever box asks. With none left, confermaAutomatica
    // settles only OK-only boxes. Any other box records a failure and gets OK, No for YesNo, or
    // Cancel.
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
    b.proposto = r.predefinito;
    b.proprietario = r.proprietario;
    mostrati << b;
    if (testi.isEmpty()) {
        nonPrevisto(QStringLiteral("input box \"%1\"").arg(r.prompt));
        annullato = true;
        return QString();
    }
    const QString t = testi.takeFirst();
    // A null string in testi stands for a cancelled box, while an empty non-null string is an
    // empty answer that was confirmed.
    annullato = t.isNull();
    return t;
}

QString DoppioInterfaccia::apriFile(const RichiestaFile& r) {
    BoxMostrato b;
    b.tipo = BoxMostrato::Tipo::Apri;
    b.titolo = r.titolo;
    b.filtro = r.filtro;
    b.proprietario = r.proprietario;
    mostrati << b;
    // Open and save dialogs draw from the same file queue, so a test lists the paths in the order
    // the dialogs of either kind appear.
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
    b.proprietario = r.proprietario;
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
    // The copy gets owner read and write permissions, so the tests can write to it whatever the
    // source file's permissions are.
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    // What the core needs, in case the shipped database does not hold it yet.
    esegui(QStringLiteral("CREATE TABLE IF NOT EXISTS costo (costocol NUMERIC)"));
    // righe gives -1 when the count fails, so the row is added only to a table that is readable
    // and empty.
    if (righe(QStringLiteral("costo")) == 0) esegui(QStringLiteral("INSERT INTO costo (costocol) VALUES (1.0)"));
    esegui(QStringLiteral("CREATE TABLE IF NOT EXISTS quotesistema (nome TEXT, importo NUMERIC)"));
    ImpostaCartellaProgramma(cartella());
}

Ambiente::~Ambiente() {
    // The archive database is closed before the folder setting is cleared and the temporary folder
    // goes.
    ChiudiDbArchivio();
    ImpostaCartellaProgramma(QString());
}

QString Ambiente::percorsoDb() const { return dir_.filePath(NomeFileArchivio); }

namespace {
// Each call opens its own connection under a unique name. The QSqlDatabase handle lives only
// inside the inner lambda, so it is gone before removeDatabase runs. The result of open is not
// checked, so a connection that cannot open shows up as the query failing.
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
        // The table name is pasted into the SQL as given. A failed query or a missing row gives
        // -1.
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
    // When start-up fails, a failure is recorded and the caller gets nullptr in place of a
    // context.
    if (!AvviaProgramma(*c)) {
        QTest::qFail("the start-up failed", __FILE__, __LINE__);
        return nullptr;
    }
    return c;
}

bool ProgrammaAvviato::avviaProgramma() {
    amb = std::make_unique<Ambiente>();
    c = avvia(*amb);
    // The call succeeds only when start-up worked and the context holds a frmOwnMnu.
    m = c ? c->trova<frmOwnMnu>() : nullptr;
    return m != nullptr;
}

void ProgrammaAvviato::chiudiProgramma() {
    // Awaited windows are checked while the program still exists. The main form pointer, the
    // context and then the environment are dropped in that order, so the program is gone before
    // its database and folder.
    if (const int n = verificaAttese())
        QTest::qFail(qPrintable(QStringLiteral("%1 window(s) awaited by the test were never shown").arg(n)), __FILE__,
                     __LINE__);
    m = nullptr;
    c.reset();
    amb.reset();
}

QByteArray provaInCorso() {
    return QByteArray(QTest::currentTestFunction()) + '/' + QByteArray(QTest::currentDataTag());
}

namespace {
QList<QPointer<QTimer>>& attese() {
    // One list shared by every test. Each QPointer turns null when its timer is destroyed.
    static QList<QPointer<QTimer>> lista;
    return lista;
}
} // namespace

void registraAttesa(QTimer* attesa) {
    // Timers already destroyed are pruned first, so the list does not grow over a run.
    attese().removeAll(nullptr);
    attese() << attesa;
}

int verificaAttese() {
    int n = 0;
    for (const QPointer<QTimer>& t : attese()) {
        if (!t || !t->isActive()) continue;  // stopped: the window showed
        ++n;
        t->stop();
        t->deleteLater();
    }
    // Clearing the list makes every test start with no awaited windows.
    attese().clear();
    return n;
}

// Deletions queued with deleteLater happen now, without going back to the event loop.
void distruggiSospese() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void spunta(frmOwnMnu* m, std::initializer_list<int> numeri, bool valore) {
    // Numbers are 1-based and chkPron is 0-based: spunta(m, {3}, true) ticks chkPron[2].
    for (int n : numeri) m->chkPron[static_cast<std::size_t>(n - 1)]->setChecked(valore);
}

void spuntaPrimi(frmOwnMnu* m, int n) {
    for (int i = 0; i < n; ++i) m->chkPron[static_cast<std::size_t>(i)]->setChecked(true);
}

// The condition is polled every 5 ms while an event loop runs. The timer stops before the action,
// so the action runs at most once. Destroying the returned timer cancels the wait.
std::unique_ptr<QTimer> quando(std::function<bool()> condizione, std::function<void()> azione) {
    auto t = std::make_unique<QTimer>();
    t->setInterval(5);
    QTimer* p = t.get();
    QObject::connect(p, &QTimer::timeout, p, [p, condizione = std::move(condizione), azione = std::move(azione)] {
        if (!condizione()) return;
        p->stop();
        azione();
    });
    t->start();
    return t;
}

AllaMostra::AllaMostra(std::function<void(QObject*)> azione) : azione_(std::move(azione)) {
    QCoreApplication::instance()->installEventFilter(this);
}

AllaMostra::~AllaMostra() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool AllaMostra::eventFilter(QObject* oggetto, QEvent* evento) {
    // Only Show events of top-level windows call the action, and they call it again each time the
    // window is shown again.
    if (evento->type() == QEvent::Show && oggetto->isWidgetType() && static_cast<QWidget*>(oggetto)->isWindow())
        azione_(oggetto);
    // Returning false lets every event go on to its target unchanged.
    return false;
}

std::unique_ptr<AllaMostra> adOgniPunto(std::function<void(Form2*)> azione) {
    // The connections end with the observer, even if a progress window outlives it.
    auto proprietario = std::make_shared<QObject*>(nullptr);
    // The lambda is built before the observer exists, so it reaches the observer through this
    // shared slot, and the observer serves as the context object of the connections.
    auto osservatore = std::make_unique<AllaMostra>([proprietario, azione = std::move(azione)](QObject* o) {
        auto* f2 = qobject_cast<Form2*>(o);
        if (!f2) return;
        QObject::disconnect(f2, &Form2::puntoAvanzamento, *proprietario, nullptr);  // shown again
        QObject::connect(f2, &Form2::puntoAvanzamento, *proprietario, [f2, azione] { azione(f2); });
    });
    *proprietario = osservatore.get();
    return osservatore;
}

TabellaColonne tabella(const std::vector<std::array<int, 6>>& colonne) {
    // The table has 6 rows and one column for each array: colonne[c][r] goes to row r + 1, column
    // c + 1, so {{1,2,3,4,5,6}} fills column 1 with 1 to 6.
    TabellaColonne t(6);
    t.dimensiona(static_cast<std::int32_t>(colonne.size()));
    for (std::size_t c = 0; c < colonne.size(); ++c)
        for (int r = 0; r < 6; ++r) t.imposta(r + 1, static_cast<std::int32_t>(c + 1), colonne[c][static_cast<std::size_t>(r)]);
    return t;
}

void impostaCondizionate(Sistema& s, const std::vector<std::array<int, 6>>& colonne) {
    s.Condizionate = tabella(colonne);
    s.NumCondizionate = static_cast<std::int32_t>(colonne.size());
    s.ImpostaPannello(2, "Condizionate:  " + std::to_string(colonne.size()));
}

void condizionateDalPronostico(Sistema& s) {
    const int n = s.dimensionePronostico();
    std::vector<std::array<int, 6>> tutte;
    std::array<int, 6> i{};
    // Every set of 6 positions from 1 to n is listed in increasing order, giving C(n, 6) columns:
    // n = 7 gives 7, and n below 6 gives none. Positions start at 1, so NumeriPronostico[0] is
    // never read.
    for (i[0] = 1; i[0] <= n; ++i[0])
        for (i[1] = i[0] + 1; i[1] <= n; ++i[1])
            for (i[2] = i[1] + 1; i[2] <= n; ++i[2])
                for (i[3] = i[2] + 1; i[3] <= n; ++i[3])
                    for (i[4] = i[3] + 1; i[4] <= n; ++i[4])
                        for (i[5] = i[4] + 1; i[5] <= n; ++i[5]) {
                            std::array<int, 6> col{};
                            for (int k = 0; k < 6; ++k) col[static_cast<std::size_t>(k)] = s.NumeriPronostico[static_cast<std::size_t>(i[static_cast<std::size_t>(k)])];
                            tutte.push_back(col);
                        }
    impostaCondizionate(s, tutte);
}

std::vector<int> colonnaDi(const TabellaColonne& t, std::int32_t c) {
    std::vector<int> v;
    for (int r = 1; r <= t.righe(); ++r) v.push_back(t(r, c));
    return v;
}

ChiudiModali::ChiudiModali() {
    // An interval of 0 fires on each pass of the event loop. Every modal widget that becomes
    // active is hidden and its class name logged without the namespace, for as long as this object
    // lives.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            chiuse << QString::fromLatin1(w->metaObject()->className()).remove(QStringLiteral("quintora::"));
            w->hide();
        }
    });
    timer_.start();
}

void elencaRighe(frmOwnMnu* m, int righe, InsiemeColonne insieme) {
    // Settine tables have 7 rows, but only rows 1 to 6 are filled, each column holding 1 to 6. A
    // failing QVERIFY returns from this function, skipping the steps after it.
    TabellaColonne t(insieme == InsiemeColonne::Settine ? 7 : 6);
    QVERIFY(t.dimensiona(righe));
    for (int k = 1; k <= righe; ++k)
        for (int r = 1; r <= 6; ++r) t.imposta(r, k, r);
    QVERIFY(m->modelloColonne->elenca(t, righe, insieme));
    m->ListaCol->setText(QString::number(righe));
}

void elencaESeleziona(frmOwnMnu* m, int prima, int ultima) {
    m->axButton4->click();
    // The first row gets a plain click and the last a shift-click on column 1, which selects the
    // range between them.
    for (int riga : {prima, ultima}) {
        const QRect r = m->MSFlexGrid1->visualRect(m->modelloColonne->index(riga, 1));
        QTest::mouseClick(m->MSFlexGrid1->viewport(), Qt::LeftButton,
                          riga == prima ? Qt::KeyboardModifiers{} : Qt::ShiftModifier, r.center());
    }
}

void aggiungiColonnaAMano(Contesto& c, frmOwnMnu* m, const std::array<int, 6>& numeri, bool alleRidotte) {
    // The handler is set up before axButton7 is clicked, so it is in place when Form7 shows. It
    // then fills the six numbers, picks the option and confirms.
    quandoVisibile<Form7>(c, [numeri, alleRidotte](Form7* f) {
        for (std::size_t i = 0; i < 6; ++i) f->Text1[i]->setText(QString::number(numeri[i]));
        (alleRidotte ? f->Option2 : f->Option1)->setChecked(true);
        f->axButton1->click();
    });
    m->axButton7->click();
}

QStringList testiFinestra(const QWidget* finestra) {
    QStringList testi;
    auto aggiungi = [&testi](const QString& t) {
        if (!t.isEmpty()) testi << t;
    };
    aggiungi(finestra->windowTitle());
    for (const QWidget* w : finestra->findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so the texts of a window that is not shown
        // can still be read.
        if (!w->isVisibleTo(finestra)) continue;
        if (!w->toolTip().isEmpty()) testi << QStringLiteral("tip: ") + w->toolTip();
        if (auto* l = qobject_cast<const QLabel*>(w)) aggiungi(l->text());
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) aggiungi(b->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w)) aggiungi(g->title());
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) aggiungi(c->itemText(i));
        if (auto* l = qobject_cast<const QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i) aggiungi(l->item(i)->text());
        if (auto* t = qobject_cast<const QTableWidget*>(w))
            for (int i = 0; i < t->columnCount(); ++i)
                if (const QTableWidgetItem* h = t->horizontalHeaderItem(i)) aggiungi(h->text());
    }
    // Sorting makes the list independent of the order of the widget tree.
    testi.sort();
    return testi;
}

QString lineaInterruzione(const Form5* f5) {
    // A hidden label gives an empty string, whatever text it holds.
    return f5->lblInterruzione->isHidden() ? QString() : f5->lblInterruzione->text();
}

} // namespace quintora::prova
