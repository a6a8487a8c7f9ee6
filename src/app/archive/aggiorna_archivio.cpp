#include "app/archive/aggiorna_archivio.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/archive/archivio.h"
#include "engine/core/formato.h"
#include "platform/cartella.h"
#include "platform/leggi_impostazione.h"
#include "platform/orologio.h"
#include "platform/pagina_risultati.h"
#include "platform/rete.h"

namespace quintora {

namespace {

// Why the update stops: what the player reads, and the technical detail for the logs.
struct Fallimento {
    QString motivo;
    QString perche;
};

// A failure of the database: the player reads that the archive could not be read or written.
Fallimento guastoDatabase(const QString& perche) {
    return {QStringLiteral("L'archivio delle estrazioni non si può leggere o scrivere."), perche};
}

QString erroreDi(const QSqlQuery& q) { return q.lastError().text(); }

void esegui(QSqlQuery& q) {
    if (!q.exec()) throw guastoDatabase(erroreDi(q));
}

void esegui(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) throw guastoDatabase(erroreDi(q));
}

// Highest id of a table (0 when empty or every id is empty).
qint64 idMassimo(QSqlDatabase& db, const QString& tabella) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select max(id) from ") + tabella) || !q.next()) throw guastoDatabase(erroreDi(q));
    return q.value(0).isNull() ? 0 : q.value(0).toLongLong();
}

void inserisciStaging(QSqlDatabase& db, qint64 id, const EstrazioneLetta& e) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into sestineTMP (id, estrazione, num1, num2, num3, num4, num5, num6, num7) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(QString::fromStdString(e.estrazione));
    for (auto n : e.numeri) q.addBindValue(static_cast<int>(n));
    q.addBindValue(static_cast<int>(e.jolly));
    esegui(q);
}

QString leggibile(const std::string& iso) { return QString::fromStdString(DataLeggibile(iso)); }
QString leggibile(const QString& iso) { return leggibile(iso.toStdString()); }

struct Sorgente {
    FonteEstrazioni fonte;
    int massimo = 1;      // maximum of the progress bar
    bool intera = false;  // a page read whole (PaginaNonIntera): it moves where the next update starts
    // A past year's page read whole that ended early (FineAnticipataDellaPagina): its draws go in
    // and the next update starts from its year.
    bool anticipata = false;
};

std::string oggiISO() { return Oggi().toString(Qt::ISODate).toStdString(); }

// The draws of a year's page. A past year's page that can't be read whole (PaginaNonIntera) stops
// the update at that year before any of its draws goes in, and the date where the next update
// starts stays before it, so that the next update asks that year again; one that ended early
// (FineAnticipataDellaPagina) puts its draws in and is asked again too. The current year's page
// may not exist yet (404) or hold no draw yet, and may end cut: its whole draws go in, but only a
// whole page moves the start. `avvisi` notes each of these.
Sorgente leggiPagina(const QString& connessione, int anno, bool annoCorrente, QStringList& avvisi) {
    const QString pagina = QStringLiteral("La pagina dei risultati del %1").arg(anno);
    const auto base = ValoreImpostazione(connessione, QString::fromLatin1(ImpostazioneServerRisultati));
    if (!base || base->trimmed().isEmpty())
        throw Fallimento{QStringLiteral("L'indirizzo del server dei risultati non è impostato."),
                         QStringLiteral("indirizzo del server dei risultati mancante")};
    const RispostaHTTP risposta = GetHTML(IndirizzoPaginaRisultati(*base, anno));
    if (!risposta.completata)
        throw Fallimento{pagina + QStringLiteral(" non si è potuta scaricare (%1).").arg(risposta.errore),
                         QStringLiteral("pagina del %1: %2").arg(anno).arg(risposta.errore)};
    Sorgente s;
    s.fonte.anno = anno;
    if (risposta.stato != 200) {
        if (risposta.stato == 404 && annoCorrente) {
            avvisi << pagina + QStringLiteral(" non è ancora pubblicata.");
            return s;
        }
        throw Fallimento{pagina + QStringLiteral(" non è disponibile: il server ha risposto con l'errore %1.").arg(risposta.stato),
                         QStringLiteral("pagina del %1: stato %2").arg(anno).arg(risposta.stato)};
    }
    PaginaRisultati letta = LeggiPaginaRisultati(risposta.testo);
    s.fonte.estrazioni = std::move(letta.estrazioni);
    for (const EstrazioneScartata& e : letta.scartate) {
        EstrazioneIllegibile x;
        x.data = e.data;
        x.perche = e.tagliata             ? "la pagina finisce a metà dell'estrazione"
                   : IsDataValida(e.data) ? TestoDifetto(e.difetto)
                                          : "la data non si legge";
        x.senzaNumeri = !e.tagliata && e.difetto == DifettoEstrazione::NumeriMancanti;
        x.tagliata = e.tagliata;
        const std::string iso = IsDataValida(e.data) ? DataToISO(e.data) : std::string();
        if (DataISOValida(iso)) {
            x.data = iso;
            x.dataReale = true;
        }
        s.fonte.scartate.push_back(std::move(x));
    }
    // A body that ended only because the connection closed may have been cut anywhere, even where
    // the answer stated its length: the page must reach its own end.
    const std::string nonIntera = PaginaNonIntera(s.fonte, ChiusaDaHtml(risposta.testo.toStdString()), oggiISO());
    s.intera = nonIntera.empty();
    if (!s.intera && !annoCorrente)
        throw Fallimento{pagina + QStringLiteral(" non è arrivata intera: %1. Il prossimo aggiornamento la chiederà di nuovo.")
                                      .arg(QString::fromStdString(nonIntera)),
                         QStringLiteral("pagina del %1 non intera: %2").arg(anno).arg(QString::fromStdString(nonIntera))};
    // This year's page is asked again by the next update when it was not whole.
    if (s.fonte.estrazioni.empty() && s.fonte.scartate.empty())
        avvisi << pagina + QStringLiteral(" non riporta alcuna estrazione.");
    else if (!s.intera)
        avvisi << pagina + QStringLiteral(" non è arrivata intera: %1. Il prossimo aggiornamento la chiederà di nuovo.")
                               .arg(QString::fromStdString(nonIntera));
    if (!annoCorrente) {
        const std::string fine = FineAnticipataDellaPagina(s.fonte, oggiISO());
        if (!fine.empty()) {
            s.intera = false;
            s.anticipata = true;
            avvisi << pagina + QStringLiteral(" finisce con l'estrazione del %1, prima degli ultimi giorni dell'anno: le sue "
                                              "estrazioni sono entrate, e il prossimo aggiornamento la chiederà di nuovo.")
                                   .arg(leggibile(fine));
        }
    }
    s.massimo = std::max<int>(1, static_cast<int>(s.fonte.estrazioni.size()));
    return s;
}

// Date of the last draw in archive order; none when the archive is empty.
std::optional<QString> dataUltimaEstrazione(QSqlDatabase& db) {
    std::optional<QString> data;
    QString errore;
    if (!DataUltimaEstrazione(db, data, errore)) throw guastoDatabase(errore);
    return data;
}

// The date and the seven numbers of every row of `tabella` (sestine or sestineTMP), in id order.
std::vector<std::pair<QString, NumeriEstrazione>> righeEstrazioni(QSqlDatabase& db, const QString& tabella) {
    std::vector<std::pair<QString, NumeriEstrazione>> righe;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select estrazione, num1, num2, num3, num4, num5, num6, num7 from %1 order by id, rowid").arg(tabella)))
        throw guastoDatabase(erroreDi(q));
    while (q.next()) {
        NumeriEstrazione n{};
        for (int k = 0; k < 7; ++k) n[static_cast<std::size_t>(k)] = NumeroArchiviato(q.value(k + 1).toLongLong());
        righe.emplace_back(q.value(0).toString(), n);
    }
    return righe;
}

// Every archived draw by date and numbers; `entrateOra` are the dates that entered during this update.
std::vector<EstrazioneInArchivio> leggiArchiviate(QSqlDatabase& db, const QSet<QString>& entrateOra) {
    std::vector<EstrazioneInArchivio> archivio;
    for (const auto& [data, numeri] : righeEstrazioni(db, QStringLiteral("sestine")))
        archivio.push_back(EstrazioneInArchivio{data.toStdString(), numeri, entrateOra.contains(data)});
    return archivio;
}

Estrazione estrazioneDa(const std::string& data, const NumeriEstrazione& numeri) {
    Estrazione e;
    e.estrazione = data;
    for (std::size_t k = 0; k < 7; ++k) e.num[k + 1] = numeri[k];
    return e;
}

QString testoNumeri(const NumeriEstrazione& n) { return QString::fromStdString(TestoNumeri(n)); }

// The lines of tmp.txt whose draw went in during this update, by date and numbers.
using RigheEntrate = std::map<std::pair<std::string, NumeriEstrazione>, int>;

struct EsitoPasso {
    int aggiunte = 0;
    QList<RigaImportNonPresa> righeSostituite;  // lines of tmp.txt entered in this update that a page replaced
    QList<EstrazioneNonAggiunta> nonAggiunte;
    QList<EstrazioneDiversa> diverse;
    QList<EstrazioneDiversa> sostituite;
    QList<EstrazioneSpostata> spostate;
    QList<RigaImportNonPresa> righeImport;
    QList<EstrazioneNonConfermata> nonConfermate;
    QList<EstrazioneTolta> tolte;
};

// Stages the source's draws in sestineTMP (emptied first) and reads them back, in source order, as
// the draws the decisions weigh: tmp.txt's with ids after the archive's highest, a page's through
// InserisciTMPSuper.
std::vector<EstrazioneLetta> staging(QSqlDatabase& db, const FonteEstrazioni& f) {
    esegui(db, QStringLiteral("delete from sestineTMP"));
    qint64 id = f.daFile ? idMassimo(db, QStringLiteral("sestine")) : idMassimo(db, QStringLiteral("sestineTMP"));
    for (const auto& e : f.estrazioni) {
        if (f.daFile) inserisciStaging(db, ++id, e);
        else if (!InserisciTMPSuper(db, e, &id)) throw guastoDatabase(db.lastError().text());
    }
    std::vector<EstrazioneLetta> lette;
    lette.reserve(f.estrazioni.size());
    for (const auto& [data, numeri] : righeEstrazioni(db, QStringLiteral("sestineTMP"))) {
        EstrazioneLetta e;
        e.estrazione = data.toStdString();
        std::copy(numeri.begin(), numeri.begin() + 6, e.numeri.begin());
        e.jolly = numeri[6];
        lette.push_back(std::move(e));
    }
    if (lette.size() != f.estrazioni.size()) throw guastoDatabase(QStringLiteral("rilettura della tabella sestineTMP non riuscita"));
    return lette;
}

// The date of the last draw the pages were read to, as kept; empty when none is kept or what is kept
// is not a date of the game's period (a database from before the date was kept).
std::string ultimaDallePagine(QSqlDatabase& db) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select valore from impostazioni where chiave = ?"));
    q.addBindValue(QString::fromLatin1(ImpostazioneUltimaDallePagine));
    esegui(q);
    const std::string data = q.next() ? q.value(0).toString().toStdString() : std::string();
    return DataEstrazioneAmmessa(data, oggiISO()) ? data : std::string();
}

// Keeps the date of the last draw listed by a page read whole, in the transaction of its draws.
void ricordaUltimaDallePagine(QSqlDatabase& db, const std::string& data) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert or replace into impostazioni (chiave, valore) values (?, ?)"));
    q.addBindValue(QString::fromLatin1(ImpostazioneUltimaDallePagine));
    q.addBindValue(QString::fromStdString(data));
    esegui(q);
}

// Every line that keeps tmp.txt, in one message, so that one correction of the file is enough: a
// line that can't be read with why, a draw the update refuses as the lists of the closing message
// name it.
[[noreturn]] void erroriImport(const RigheDaCorreggere& righe, const QString& dettaglio) {
    auto testo = [](const RigaDaCorreggere& r) {
        const QString perche = QString::fromStdString(r.perche);
        return r.estrazione.empty() ? perche : QString::fromStdString(r.estrazione) + QStringLiteral(": ") + perche;
    };
    if (righe.tutte == 1) {
        const RigaDaCorreggere& r = righe.prime[0];
        throw Fallimento{QStringLiteral("Il file tmp.txt ha un errore alla riga %1: %2.").arg(r.riga).arg(testo(r)), dettaglio};
    }
    auto numero = [](std::size_t n) { return QString::fromStdString(FormatoMigliaia(static_cast<std::int64_t>(n))); };
    QString elenco = QStringLiteral("Il file tmp.txt ha errori in %1 righe:").arg(numero(righe.tutte));
    for (const RigaDaCorreggere& r : righe.prime) {
        const QString riga = r.estrazione.empty() ? QStringLiteral("\rriga %1: %2.") : QStringLiteral("\rriga %1, %2.");
        elenco += riga.arg(r.riga).arg(testo(r));
    }
    if (righe.tutte > righe.prime.size()) elenco += QStringLiteral("\re altre %1").arg(numero(righe.tutte - righe.prime.size()));
    throw Fallimento{elenco, dettaglio};
}

// Reads tmp.txt (LeggiFileImport): a line that can't be read exactly fails the update, naming it
// with every other line that keeps the file (RigheCheTengonoIlFile), and the file stays. Empty
// optional: the file holds no draw (empty, or a header alone), to be deleted.
std::optional<Sorgente> leggiImport(QSqlDatabase& db, const QString& percorso) {
    // Not a file (a named pipe, a device), or far larger than a whole archive: refused unread.
    QFile file;
    QString perche;
    if (!ApriFileProgramma(file, percorso, MassimoFileImport, &perche)) {
        if (!perche.isEmpty()) perche[0] = perche[0].toLower();
        throw Fallimento{QStringLiteral("Il file tmp.txt non si può leggere: %1.").arg(perche), perche};
    }
    const QByteArray tutto = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Fallimento{QStringLiteral("Il file tmp.txt non si può leggere: errore di lettura."), file.errorString()};
    file.close();

    LetturaImport letta = LeggiFileImport(std::string_view(tutto.constData(), static_cast<std::size_t>(tutto.size())), oggiISO());
    if (letta.rigaErrata) {
        // The draws read are weighed as the update would, to name those it refuses too; when the
        // archive can't be read, the lines that can't be read are named alone.
        RigheDaCorreggere righe;
        try {
            righe = RigheCheTengonoIlFile(letta, leggiArchiviate(db, {}), oggiISO(), ultimaDallePagine(db));
        } catch (const Fallimento&) {
            letta.estrazioni.clear();
            letta.righe.clear();
            righe = RigheCheTengonoIlFile(letta, {}, oggiISO());
        }
        erroriImport(righe, QString::fromStdString(letta.errore));
    }
    if (letta.estrazioni.empty()) return std::nullopt;
    Sorgente s;
    s.fonte.daFile = true;
    s.fonte.estrazioni = std::move(letta.estrazioni);
    s.fonte.righe = std::move(letta.righe);
    s.massimo = static_cast<int>(s.fonte.estrazioni.size());
    return s;
}

// One source on the database, in one transaction: its draws are staged in sestineTMP, weighed
// against the archive (DecidiFonte) and the decisions applied. `entrateOra` gains the dates that
// enter the archive, `righeEntrate` the lines of tmp.txt whose draw entered. A page read whole
// moves where the next update starts when `spostaInizio`; one that ended early moves it to its own
// year at most.
EsitoPasso passoFonte(QSqlDatabase& db, const Sorgente& s, const AvanzamentoAggiornamento& avanzamento,
                      QSet<QString>& entrateOra, RigheEntrate& righeEntrate, bool spostaInizio) {
    if (!db.transaction()) throw guastoDatabase(db.lastError().text());
    QSet<QString> entrate;
    try {
        FonteEstrazioni f = s.fonte;
        f.estrazioni = staging(db, s.fonte);

        EsitoPasso esito;
        int valore = 0;
        const std::string oggi = oggiISO();
        const std::string ultimaLetta = ultimaDallePagine(db);
        for (const DecisioneEstrazione& d : DecidiFonte(f, leggiArchiviate(db, entrateOra), oggi, ultimaLetta)) {
            const QString data = d.dataReale ? leggibile(d.data) : QString::fromStdString(d.data);
            QString errore;
            switch (d.esito) {
            case EsitoEstrazione::Aggiunta:
                if (InserisciEstrazioneAlSuoPosto(db, estrazioneDa(d.data, d.fonte), errore) == 0) throw guastoDatabase(errore);
                entrate << QString::fromStdString(d.data);
                ++esito.aggiunte;
                if (f.daFile) righeEntrate[{d.data, d.fonte}] = d.riga;
                break;
            case EsitoEstrazione::Spostata:
            case EsitoEstrazione::Sostituita: {
                const std::string& da = d.esito == EsitoEstrazione::Spostata ? d.daData : d.data;
                QString scritta;
                if (SpostaEstrazione(db, estrazioneDa(da, d.archivio), estrazioneDa(d.data, d.fonte), errore, &scritta) == 0)
                    throw guastoDatabase(errore);
                entrate << QString::fromStdString(d.data);
                // Typed with the jolly's box left empty: the page gives the jolly. Typed otherwise:
                // the page's draw took its place.
                const bool soloJolly = d.archivio[6] == 0 && StessaEstrazione(d.archivio, d.fonte);
                if (d.esito == EsitoEstrazione::Sostituita && !soloJolly) {
                    // A line of tmp.txt entered in this update that the page corrects is no longer
                    // in the archive as written.
                    const auto dalFile = righeEntrate.find({d.data, d.archivio});
                    EstrazioneDiversa x{data, scritta, testoNumeri(d.fonte), {}, 0};
                    if (dalFile != righeEntrate.end()) {
                        x.rigaImport = dalFile->second;
                        righeEntrate.erase(dalFile);
                        esito.righeSostituite << RigaImportNonPresa{
                            x.rigaImport, data + QLatin1Char(' ') + testoNumeri(d.archivio),
                            QStringLiteral("la pagina la riporta come %1, che ora è in archivio").arg(x.fonte),
                            QString::fromStdString(d.data), d.archivio};
                    }
                    esito.sostituite << x;
                } else
                    esito.spostate << EstrazioneSpostata{leggibile(da), data, d.archivio[6] == 0 ? d.fonte[6] : 0};
                break;
            }
            case EsitoEstrazione::Diversa:
                esito.diverse << EstrazioneDiversa{data, testoNumeri(d.archivio), testoNumeri(d.fonte), {d.data, d.archivio, 0}, 0};
                break;
            case EsitoEstrazione::Tolta: {
                // The row the date keeps, the page's, goes to its date's place afterwards: the row
                // taken away may have held it.
                QString scritta;
                const Estrazione tenuta = estrazioneDa(d.data, d.fonte);
                if (!TogliEstrazione(db, estrazioneDa(d.data, d.archivio), errore, &scritta) ||
                    SpostaEstrazione(db, tenuta, tenuta, errore) == 0)
                    throw guastoDatabase(errore);
                esito.tolte << EstrazioneTolta{data, scritta};
                continue;
            }
            case EsitoEstrazione::NonPresa:
                if (f.daFile) {
                    esito.righeImport << RigaImportNonPresa{d.riga, data + QLatin1Char(' ') + testoNumeri(d.fonte),
                                                            QString::fromStdString(d.perche), QString::fromStdString(d.data),
                                                            d.fonte};
                } else {
                    // A date listed twice is told once.
                    const EstrazioneNonAggiunta x{data, QString::fromStdString(d.perche)};
                    if (esito.nonAggiunte.isEmpty() || esito.nonAggiunte.last().data != x.data ||
                        esito.nonAggiunte.last().perche != x.perche)
                        esito.nonAggiunte << x;
                }
                break;
            case EsitoEstrazione::NonConfermata:
                esito.nonConfermate << EstrazioneNonConfermata{data, testoNumeri(d.archivio), {d.data, d.archivio, 0}};
                continue;
            case EsitoEstrazione::Presente:
            case EsitoEstrazione::Ignorata: break;
            }
            if (!d.illegibile && avanzamento.avanza) avanzamento.avanza(++valore);
        }
        if (spostaInizio && s.intera) ricordaUltimaDallePagine(db, UltimaEstrazioneDellaPagina(f, oggi));
        if (spostaInizio && s.anticipata)
            ricordaUltimaDallePagine(db, std::max(UltimaEstrazioneDellaPagina(f, oggi), ultimaLetta));
        esegui(db, QStringLiteral("delete from sestineTMP"));
        if (!db.commit()) throw guastoDatabase(db.lastError().text());
        entrateOra += entrate;
        return esito;
    } catch (...) {
        if (!db.rollback()) qWarning("rollback: %s", qPrintable(db.lastError().text()));
        throw;
    }
}

// The lines of a list, at most MassimoRigheElenco, then "e altre N".
QString elenco(const QString& titolo, const QStringList& righe) {
    if (righe.isEmpty()) return {};
    QString testo = QStringLiteral("\r\r") + titolo;
    for (qsizetype i = 0; i < righe.size() && i < MassimoRigheElenco; ++i) testo += QStringLiteral("\r") + righe[i];
    if (righe.size() > MassimoRigheElenco)
        testo += QStringLiteral("\re altre %1").arg(QString::fromStdString(FormatoMigliaia(righe.size() - MassimoRigheElenco)));
    return testo;
}

QString quante(int n) { return n == 0 ? QStringLiteral("nessuna") : QString::fromStdString(FormatoMigliaia(n)); }

} // namespace

MessaggioAggiornamento MessaggioFineAggiornamento(const RisultatoAggiornamento& r) {
    QStringList nonAggiunte, diverse, sostituite, spostate, completate, righeImport, nonConfermate, tolte;
    // The archive window lists its draws by "Sestina" number.
    auto inArchivio = [](const QString& data, const SestinaInArchivio& x) {
        return x.sestina > 0 ? QStringLiteral("%1 (Sestina %2)").arg(data).arg(x.sestina) : data;
    };
    for (const auto& e : r.nonAggiunte) nonAggiunte << e.data + QStringLiteral(": ") + e.perche + QLatin1Char('.');
    for (const auto& e : r.diverse)
        diverse << QStringLiteral("%1: in archivio %2, sulla pagina %3.").arg(inArchivio(e.data, e.inArchivio), e.archivio, e.fonte);
    for (const auto& e : r.sostituite) {
        const QString data = e.rigaImport ? QStringLiteral("%1 (riga %2 del file tmp.txt)").arg(e.data).arg(e.rigaImport) : e.data;
        sostituite << QStringLiteral("%1: scritta %2, sulla pagina %3.").arg(data, e.archivio, e.fonte);
    }
    for (const auto& e : r.tolte) tolte << QStringLiteral("%1: %2.").arg(e.data, e.numeri);
    for (const auto& e : r.spostate) {
        if (e.da == e.a) {
            completate << QStringLiteral("%1: jolly %2, dalla pagina.").arg(e.a).arg(e.jollyPreso);
            continue;
        }
        QString riga = QStringLiteral("%1 spostata al %2, la data dell'estrazione").arg(e.da, e.a);
        if (e.jollyPreso) riga += QStringLiteral(", con il jolly %1 della pagina").arg(e.jollyPreso);
        spostate << riga + QLatin1Char('.');
    }
    // The lines of tmp.txt in the order the player's editor shows them.
    QList<RigaImportNonPresa> perRiga = r.righeImport;
    std::stable_sort(perRiga.begin(), perRiga.end(), [](const auto& a, const auto& b) { return a.riga < b.riga; });
    for (const auto& e : perRiga) righeImport << QStringLiteral("riga %1, %2: %3.").arg(e.riga).arg(e.estrazione, e.perche);
    for (const auto& e : r.nonConfermate) nonConfermate << QStringLiteral("%1: %2.").arg(inArchivio(e.data, e.inArchivio), e.numeri);
    // A moved draw is a correction, not a fault: it leaves the update's success as it is.
    const QString correzioni =
        elenco(QStringLiteral("Estrazioni che erano in archivio con un'altra data:"), spostate) +
        elenco(QStringLiteral("Estrazioni che erano in archivio senza il jolly:"), completate) +
        elenco(QStringLiteral("Estrazioni scritte a mano che la pagina riporta con altri numeri (l'archivio ora ha quelle della "
                              "pagina):"),
               sostituite);
    QString note = elenco(QStringLiteral("Estrazioni non aggiunte:"), nonAggiunte) +
                   elenco(QStringLiteral("Estrazioni diverse da quelle in archivio (l'archivio le tiene com'erano; per avere "
                                         "quella della pagina, eliminarla con \"Elimina\" dalla finestra dell'archivio e "
                                         "aggiornare di nuovo):"),
                          diverse) +
                   elenco(QStringLiteral("Estrazioni in archivio che la pagina dei loro giorni non riporta (forse scritte a mano "
                                         "con un errore: se sono sbagliate, eliminarle dalla finestra dell'archivio):"),
                          nonConfermate) +
                   elenco(QStringLiteral("Righe tolte dall'archivio, che aveva la loro data più di una volta (resta "
                                         "l'estrazione della pagina):"),
                          tolte) +
                   elenco(QStringLiteral("Il file tmp.txt resta nella cartella del programma: queste sue righe non sono "
                                         "entrate in archivio:"),
                          righeImport);
    if (!r.avvisi.isEmpty()) note += QStringLiteral("\r\r") + r.avvisi.join(QLatin1Char('\r'));
    if (r.importRimasto)
        note += QStringLiteral("\r\rLe estrazioni del file tmp.txt sono in archivio, ma il file non si è potuto eliminare: "
                               "toglierlo dalla cartella del programma.");
    if (r.importEliminato)
        note += QStringLiteral("\r\rIl file tmp.txt è stato eliminato: le sue estrazioni sono in archivio, quelle che la pagina "
                               "riporta con altri numeri come le riporta la pagina.");
    if (r.importSenzaEstrazioni)
        note += QStringLiteral("\r\rIl file tmp.txt non aveva alcuna estrazione ed è stato eliminato.");

    if (r.esito == EsitoAggiornamento::Completato) {
        const bool pulito = note.isEmpty();
        QString testo = (pulito ? QStringLiteral("Aggiornamento completato con successo!") : QStringLiteral("Aggiornamento completato.")) +
                        QStringLiteral("\rEstrazioni aggiunte: %1.").arg(quante(r.aggiunte));
        if (r.importLetto) testo += QStringLiteral("\rDal file tmp.txt: %1.").arg(quante(r.aggiunteDaFile));
        return {testo + correzioni + note, QStringLiteral("FINE AGGIORNAMENTO"), pulito ? Icona::Information : Icona::Exclamation};
    }
    QString testo = QStringLiteral("Aggiornamento NON effettuato!");
    if (!r.motivo.isEmpty()) testo += QLatin1Char('\r') + r.motivo;
    // What stays of the steps done before the failure.
    if (r.importLetto) {
        if (r.aggiunteDaFile == 0) {
            // The lines it had that did not go in are listed below.
            if (r.righeImport.isEmpty()) testo += QStringLiteral("\rIl file tmp.txt è stato letto: non aveva estrazioni nuove.");
        } else if (r.aggiunteDaFile == 1)
            testo += QStringLiteral("\rL'estrazione aggiunta dal file tmp.txt resta in archivio.");
        else
            testo += QStringLiteral("\rLe %1 estrazioni aggiunte dal file tmp.txt restano in archivio.").arg(quante(r.aggiunteDaFile));
    }
    const int dallePagine = r.aggiunte - r.aggiunteDaFile;
    const QString prima = r.importLetto ? QStringLiteral("prima dalle pagine") : QStringLiteral("prima");
    if (dallePagine == 1)
        testo += QStringLiteral("\rL'estrazione aggiunta %1 resta in archivio.").arg(prima);
    else if (dallePagine > 1)
        testo += QStringLiteral("\rLe %1 estrazioni aggiunte %2 restano in archivio.").arg(quante(dallePagine), prima);
    return {testo + correzioni + note, QStringLiteral("Attenzione"), Icona::Critical};
}

bool InserisciTMPSuper(QSqlDatabase& db, const EstrazioneLetta& e, qint64* ultimoId) {
    try {
        const qint64 id = (ultimoId ? *ultimoId : idMassimo(db, QStringLiteral("sestineTMP"))) + 1;
        inserisciStaging(db, id, e);
        if (ultimoId) *ultimoId = id;
        return true;
    } catch (const Fallimento&) {
        return false;
    }
}

bool AggiornaParametriSestine(const QString& connessione, QString* errore) {
    QSqlDatabase db = QSqlDatabase::database(connessione, false);
    if (!db.isOpen() || !db.transaction()) {
        if (errore) *errore = QStringLiteral("database non disponibile");
        return false;
    }
    try {
        struct Riga { qint64 rowid; qint64 id; QString data; std::array<std::int16_t, 6> numeri; bool completa; };
        std::vector<Riga> righe;
        bool senzaId = false;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select rowid, id, estrazione, num1, num2, num3, num4, num5, num6, Pari, DisPari, somma "
                                       "from sestine order by id, rowid")))
                throw guastoDatabase(erroreDi(q));
            while (q.next()) {
                Riga r;
                r.rowid = q.value(0).toLongLong();
                r.id = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
                r.data = q.value(2).toString();
                for (int k = 0; k < 6; ++k) r.numeri[static_cast<std::size_t>(k)] = NumeroArchiviato(q.value(k + 3).toLongLong());
                // A row without six valid numbers has no parameters to compute: it is left alone.
                r.completa = !SeiNumeriValidi(r.numeri) ||
                             (!q.value(9).isNull() && !q.value(10).isNull() && !q.value(11).isNull() && q.value(11).toInt() != 0);
                senzaId = senzaId || r.id == 0;
                righe.push_back(r);
            }
        }
        // A row without an id takes its place in date order, and the ids run 1..N again in that
        // order (the rows of one date keep theirs).
        if (senzaId) {
            std::stable_sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) {
                if (a.data != b.data) return a.data < b.data;
                return a.id != 0 && b.id == 0;
            });
        }
        QSqlQuery assegnaId(db);
        assegnaId.prepare(QStringLiteral("update sestine set id = ? where rowid = ?"));
        QSqlQuery parametri(db);
        parametri.prepare(QStringLiteral("update sestine set Pari = ?, DisPari = ?, somma = ? where rowid = ?"));
        qint64 contatore = 0;
        for (const Riga& r : righe) {
            if (senzaId && r.id != ++contatore) {
                assegnaId.addBindValue(contatore);
                assegnaId.addBindValue(r.rowid);
                esegui(assegnaId);
            }
            if (!r.completa) {
                const auto p = CalcolaParametri(r.numeri);
                parametri.addBindValue(static_cast<int>(p.Pari));
                parametri.addBindValue(static_cast<int>(p.DisPari));
                parametri.addBindValue(static_cast<int>(p.somma));
                parametri.addBindValue(r.rowid);
                esegui(parametri);
            }
        }
        if (!db.commit()) throw guastoDatabase(db.lastError().text());
        return true;
    } catch (const Fallimento& f) {
        db.rollback();
        if (errore) *errore = f.perche;
        return false;
    }
}

namespace {

// Gives the draws the message names in the archive their "Sestina" number, as the archive window
// lists them after the update.
void numeraSestine(QSqlDatabase& db, RisultatoAggiornamento& r) {
    std::map<std::pair<std::string, NumeriEstrazione>, int> sestine;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select id, estrazione, num1, num2, num3, num4, num5, num6, num7 from sestine order by id, rowid")))
        return;  // the archive can't be read: the draws are named by date alone
    while (q.next()) {
        NumeriEstrazione n{};
        for (int k = 0; k < 7; ++k) n[static_cast<std::size_t>(k)] = NumeroArchiviato(q.value(k + 2).toLongLong());
        sestine.emplace(std::make_pair(q.value(1).toString().toStdString(), n), q.value(0).toInt());
    }
    auto numera = [&](SestinaInArchivio& x) {
        const auto s = sestine.find({x.data, x.numeri});
        x.sestina = s == sestine.end() ? 0 : s->second;
    };
    for (auto& d : r.diverse) numera(d.inArchivio);
    for (auto& n : r.nonConfermate) numera(n.inArchivio);
}

// Removes a file; true also when another copy of the program removed it first.
bool rimuovi(const QString& percorso) { return QFile::remove(percorso) || !QFile::exists(percorso); }

// tmp.txt after the update's steps: a line left out whose draw the archive now holds, date and
// numbers, is in after all (a page moved an archived copy to its date); the file goes once every
// line is in. A line whose draw a page replaced (`sostituite`) does not keep the file, the archive
// having the page's draw of its date; when the file stays for other lines, it is named with them,
// to be corrected at the same time.
void chiudiImport(QSqlDatabase& db, const QString& percorso, const QList<RigaImportNonPresa>& sostituite,
                  RisultatoAggiornamento& r) {
    if (!r.importLetto) return;
    if (!r.righeImport.isEmpty()) {
        std::set<std::pair<QString, NumeriEstrazione>> archiviate;
        try {
            for (auto& riga : righeEstrazioni(db, QStringLiteral("sestine"))) archiviate.insert(std::move(riga));
        } catch (const Fallimento&) {
            return;  // the archive can't be read: the file stays as the lines say
        }
        r.righeImport.removeIf([&](const RigaImportNonPresa& x) { return archiviate.count({x.data, x.numeri}) > 0; });
    }
    if (!r.righeImport.isEmpty()) r.righeImport += sostituite;
    else if (!rimuovi(percorso)) r.importRimasto = true;
    else r.importEliminato = !sostituite.isEmpty();
}

RisultatoAggiornamento aggiornaArchivio(const QString& connessione, const QString& cartellaProgramma,
                                        const AvanzamentoAggiornamento& avanzamento, std::optional<int> annoCorrente) {
    RisultatoAggiornamento risultato;
    QSqlDatabase db = QSqlDatabase::database(connessione, false);
    if (!db.isOpen()) {
        risultato.motivo = QStringLiteral("L'archivio delle estrazioni non è aperto.");
        risultato.dettaglio = QStringLiteral("database non aperto");
        return risultato;
    }

    // The last draw in archive order, with the last draw of the pages, gives the first year.
    int primoAnno = 0;
    {
        std::optional<QString> ultima;
        try {
            ultima = dataUltimaEstrazione(db);
        } catch (const Fallimento& f) {
            risultato.motivo = f.motivo;
            risultato.dettaglio = f.perche;
            return risultato;
        }
        if (!ultima) {
            risultato.esito = EsitoAggiornamento::ArchivioVuoto;
            risultato.motivo = QStringLiteral("L'archivio non contiene alcuna estrazione da cui partire.");
            return risultato;
        }
        // A date out of the game's period would make the update ask for thousands of years, or
        // for none at all.
        const QString data = *ultima;
        if (!DataEstrazioneAmmessa(data.toStdString(), oggiISO())) {
            risultato.motivo = QStringLiteral("La data dell'ultima estrazione dell'archivio (%1) non è valida.")
                                   .arg(DataISOValida(data.toStdString()) ? leggibile(data) : data);
            risultato.dettaglio = QStringLiteral("data dell'ultima estrazione non valida: %1").arg(data);
            return risultato;
        }
        // The pages start where the last page read whole ended, or earlier when draws were deleted.
        primoAnno = PrimoAnnoAggiornamento(
            data.toStdString(),
            ValoreImpostazione(connessione, QString::fromLatin1(ImpostazioneUltimaDallePagine)).value_or(QString()).toStdString(),
            oggiISO());
    }
    const int ultimoAnno = annoCorrente.value_or(Oggi().year());
    const QString percorsoImport = cartellaProgramma + QLatin1Char('/') + QLatin1String(NomeFileImport);

    QSet<QString> entrateOra;  // dates that entered the archive during this update
    RigheEntrate righeEntrate;
    QList<RigaImportNonPresa> righeSostituite;
    bool spostaInizio = true;  // no page before was left to be asked again
    auto passo = [&](const Sorgente& sorgente) {
        if (avanzamento.iniziaAnno) avanzamento.iniziaAnno(sorgente.massimo);
        const EsitoPasso esito = passoFonte(db, sorgente, avanzamento, entrateOra, righeEntrate, spostaInizio);
        if (!sorgente.fonte.daFile && !sorgente.intera) spostaInizio = false;
        risultato.aggiunte += esito.aggiunte;
        risultato.aggiunteDaFile -= static_cast<int>(esito.righeSostituite.size());
        righeSostituite += esito.righeSostituite;
        risultato.tolte += esito.tolte;
        risultato.nonAggiunte += esito.nonAggiunte;
        risultato.diverse += esito.diverse;
        risultato.sostituite += esito.sostituite;
        risultato.spostate += esito.spostate;
        risultato.righeImport += esito.righeImport;
        risultato.nonConfermate += esito.nonConfermate;
        return esito.aggiunte;
    };
    try {
        // tmp.txt first, beside the pages: its draws go in, then the pages are read as without it.
        // It goes once every line is in; a line left out keeps it for the player to correct.
        if (QFile::exists(percorsoImport)) {
            const std::optional<Sorgente> importata = leggiImport(db, percorsoImport);
            if (importata) {
                risultato.aggiunteDaFile = passo(*importata);
                risultato.importLetto = true;
            } else if (rimuovi(percorsoImport)) {
                risultato.importSenzaEstrazioni = true;
            } else {
                throw Fallimento{QStringLiteral("Il file tmp.txt non ha estrazioni e non si può eliminare: toglierlo dalla "
                                                "cartella del programma."),
                                 QStringLiteral("tmp.txt senza estrazioni non eliminabile")};
            }
        }
        for (int anno = primoAnno; anno <= ultimoAnno; ++anno) {
            if (avanzamento.attesaPagina) avanzamento.attesaPagina(anno);
            passo(leggiPagina(connessione, anno, anno == ultimoAnno, risultato.avvisi));
        }
    } catch (const Fallimento& f) {
        risultato.motivo = f.motivo;
        risultato.dettaglio = f.perche;
        chiudiImport(db, percorsoImport, righeSostituite, risultato);
        AggiornaParametriSestine(connessione);
        numeraSestine(db, risultato);
        return risultato;
    }
    chiudiImport(db, percorsoImport, righeSostituite, risultato);

    QString errore;
    if (!AggiornaParametriSestine(connessione, &errore)) {
        risultato.motivo = guastoDatabase(errore).motivo;
        risultato.dettaglio = errore;
        return risultato;
    }
    numeraSestine(db, risultato);
    risultato.esito = EsitoAggiornamento::Completato;
    return risultato;
}

} // namespace

RisultatoAggiornamento AggiornaArchivio(const QString& connessione, const QString& cartellaProgramma,
                                        const AvanzamentoAggiornamento& avanzamento, std::optional<int> annoCorrente) {
    // Out of memory anywhere: the year step in hand has been rolled back, the import file stays.
    try {
        return aggiornaArchivio(connessione, cartellaProgramma, avanzamento, annoCorrente);
    } catch (const std::bad_alloc&) {
        RisultatoAggiornamento risultato;
        risultato.motivo = QStringLiteral("La memoria non è bastata.");
        risultato.dettaglio = QStringLiteral("memoria esaurita");
        return risultato;
    }
}

} // namespace quintora
