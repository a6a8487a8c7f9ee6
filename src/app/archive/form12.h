#pragma once
// src/app/archive: the archive of draws: its window (this file), hand entry (form25.h), the delay
// and frequency windows (form15.h, form13.h), the rankings (archivio.h) and the update from the
// results page (aggiorna_archivio.h).
//
// The archive window "Archivio colonne vincenti": the draws of table sestine in a read-only grid
// bound to the database (DBGrid1 on the query model Data1, "select * from sestine order by id"),
// the date of the last draw, hand entry (Form25) and deletion of a draw, and the delay (Form15) and
// frequency (Form13) windows. Its record count is the program's number of archived draws
// (NumeroEstrazioniArchiviate in archivio.h).
//
// The grid is queried at load and again at every activation: when the window is shown and when it
// becomes active again coming back from another window of the program (Form25, Form15, Form13 or
// anything they open), not when a message box over it closes.
#include <QDialog>
#include <QPointer>
#include <cstdint>

#include "app/core/registro.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QWindow;

namespace quintora {

class Contesto;
class EvidenziaPulsanti;

class Form12 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form12(Contesto& contesto);
    ~Form12() override;

    QLabel* DBGrid1Caption = nullptr;  // "COLONNE ESTRATTE NEI CONCORSI PRECEDENTI"
    QTableView* DBGrid1 = nullptr;
    QSqlQueryModel* Data1 = nullptr;   // the recordset of the grid
    QGroupBox* Frame2 = nullptr;       // "Gestione archivio"
    QPushButton* Command3 = nullptr;   // "Aggiungi"
    QPushButton* Command4 = nullptr;   // "Elimina"
    QGroupBox* Frame1 = nullptr;       // "Statistiche "
    QPushButton* Command1 = nullptr;   // "Ritardi"
    QPushButton* Command2 = nullptr;   // "Frequenze"
    QPushButton* axButton3 = nullptr;  // "Chiudi Finestra"
    QLabel* Label6 = nullptr;          // "Ultimo aggiornamento"
    EvidenziaPulsanti* evidenziazione = nullptr;

    int ordineChiusura() const override { return 12; }
    void Form_Load() override;
    void Form_Unload() override;
    // Queries the table afresh, moves to the last draw and writes its date into Label6.
    void Form_Activate();

    void Command1_Click();   // Ritardi: Form15 modal
    void Command2_Click();   // Frequenze: Form13 modal
    void Command3_Click();   // Aggiungi: Form25 modal
    void Command4_Click();   // Elimina: the selected draw
    void axButton3_Click();  // Chiudi Finestra

    // Shows the window modal; returns when it has been closed (it is then unloaded).
    void MostraModale();

    // The record count of Data1: the number of draws when the table was last queried.
    std::int32_t RecordCount() const;
    // The current row of the grid (0-based), -1 when there is none.
    int RigaCorrente() const;
    // Moves the grid's cursor to a row (0-based).
    void VaiARiga(int riga);
    // The id of the current row, 0 when there is none.
    std::int32_t IdCorrente() const;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override { axButton3_Click(); }

private:
    // Runs the query on DbArchivio and fetches every row; moves to the last one.
    void Interroga();
    void ScriviUltimoAggiornamento();
    void focusCambiato(QWindow* finestra);

    Contesto& contesto_;
    // The window that has the focus and the one that had it before, and whether each is a message box.
    QPointer<QWindow> focusAttuale_;
    QPointer<QWindow> focusPrecedente_;
    bool attualeMessaggio_ = false;
    bool precedenteMessaggio_ = false;
};

} // namespace quintora
