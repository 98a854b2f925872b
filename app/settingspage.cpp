#include "app/settingspage.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "app/controls.h"
#include "app/settingsdialog.h"
#include "platform/db/connection.h"
#include "platform/db/errortext.h"
#include "platform/db/settings.h"
#include "platform/ui/msgbox.h"
#include "run/runstop.h"

using namespace controls;

namespace {

const QString kConnected = QStringLiteral("CONECTADO");
const QString kDisconnected = QStringLiteral("DESCONECTADO");

struct BoxSpec {
    const char* group;
    const char* title;
    int top;
    const char* connect;
    const char* connectCaption;
    const char* disconnect;
    const char* status;
    const char* databaseCaption;
    const char* database;
    const char* databaseText;
    const char* serverCaption;
    const char* server;
    const char* options;
};

const BoxSpec kBoxes[] = {
    {"GroupBox1", "Dados Zelvan", 0, "Button1", "CONECTAR CALDRIN", "Button3", "lblSys", "Label2",
     "edtDataBase", "C:\\bkp\\caldrin\\CAIXA.fdb", "Label1", "edtServer", "btnOpcoesZelvan"},
    {"GroupBox2", "Dados Mirova", 66, "Button2", "CONECTAR AO MIROVA", "Button4", "lblWay",
     "Label4", "edtBanco", "padrão", "Label3", "edtServidor", "btnOpcoesMirova"},
};

}  // namespace

SettingsPage::SettingsPage(db::Connection& source, db::Connection& destination, QTabWidget* pages) {
    setObjectName(QStringLiteral("TabSheet8"));
    // On the page control before anything is built on it, so what is built takes the window's
    // font (the buttons' captions are fitted to it).
    pages->addTab(this, QStringLiteral("CONFIGURAÇÕES"));
    boxes_[Source].connection = &source;
    boxes_[Destination].connection = &destination;
    for (Side side : {Source, Destination}) {
        build(side);
        // Set on the connections rather than called from the buttons, so a connection opened or
        // closed by anything (an import connecting implicitly, say) updates its label too.
        db::Connection& c = *boxes_[side].connection;
        QLabel* status = boxes_[side].status;
        c.afterConnect = [this, side, status] {
            status->setText(kConnected);
            boxes_[side].everConnected = true;
            noteSettingsFile();
            emit connectionOpened();
        };
        c.afterDisconnect = [status] { status->setText(kDisconnected); };
    }
}

void SettingsPage::noteSettingsFile() {
    const QString notice = db::settingsFileNoticeOnce();
    if (notice.isEmpty()) return;
    if (!settingsNotice_) {
        // Under the two group boxes, where nothing else stands.
        settingsNotice_ = new QLabel(this);
        settingsNotice_->setObjectName(QStringLiteral("settingsNotice"));
        settingsNotice_->setWordWrap(true);
        settingsNotice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        settingsNotice_->setStyleSheet(QStringLiteral("color: #b00000"));
        settingsNotice_->setGeometry(4, 140, 824, 80);
        settingsNotice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    settingsNotice_->setText(notice);
    settingsNotice_->show();
    std::fputs((QStringLiteral("ImportaCaldrin: ") + notice + u'\n').toLocal8Bit().constData(),
               stderr);
    std::fflush(stderr);
}

SettingsPage::~SettingsPage() {
    for (const Box& b : boxes_) {
        b.connection->afterConnect = nullptr;
        b.connection->afterDisconnect = nullptr;
    }
}

void SettingsPage::build(Side side) {
    const BoxSpec& s = kBoxes[side];
    Box& b = boxes_[side];
    b.group = named(new QGroupBox(QString::fromUtf8(s.title), this), s.group);
    b.group->setGeometry(0, s.top, 832, 66);
    b.connect = button(b.group, s.connect, QString::fromUtf8(s.connectCaption), {3, 24, 153, 25});
    b.disconnect = button(b.group, s.disconnect, QStringLiteral("X"), {162, 24, 25, 25});
    b.disconnect->setFont(bold(b.group->font()));
    b.status = label(b.group, s.status, kDisconnected, {3, 49}, true);
    // Centred under the two buttons, so "CONECTADO" and "DESCONECTADO" share a middle.
    b.status->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    b.status->resize(184, b.status->height());
    // The captions end at x 368 whatever they are given later (phone numbers, for some).
    b.databaseCaption =
        rightLabel(b.group, s.databaseCaption, QStringLiteral("BANCO DE DADOS"), 368, 16, 176);
    b.database = edit(b.group, s.database, QString::fromUtf8(s.databaseText), {376, 13, 385, 21});
    b.serverCaption =
        rightLabel(b.group, s.serverCaption, QStringLiteral("ENDEREÇO SERVIDOR"), 368, 40, 176);
    b.server = edit(b.group, s.server, QStringLiteral("localhost"), {376, 37, 385, 21});
    // In the free space right of the boxes; nothing documented moves.
    b.options = button(b.group, s.options, QStringLiteral("OPÇÕES"), {767, 13, 60, 45});
    //: Usuário, senha, porta, tempos de espera e criptografia desta conexão, e um teste
    b.options->setToolTip(QCoreApplication::translate(
        "SettingsPage",
        "User, password, port, timeouts and encryption of this connection, and a "
        "test"));
}

QString SettingsPage::serverName(Side side) const {
    return boxes_[side].server->text();
}

QString SettingsPage::databaseName(Side side) const {
    const QString typed = boxes_[side].database->text();
    if (side == Source) return typed;
    const bool standard = typed == QLatin1String("padrao") || typed == QStringLiteral("padrão");
    return standard ? QStringLiteral("beleza") : typed;
}

void SettingsPage::openOptions(Side side) {
    const Box& b = boxes_[side];
    SettingsDialog dialog(side == Source ? db::Side::Zelvan : db::Side::Mirova, b.server->text(),
                          databaseName(side), window());
    if (dialog.exec() == QDialog::Accepted) db::applySettings(*b.connection, dialog.settings());
}

void SettingsPage::connectSource() {
    noteSettingsFile();
    const Box& b = boxes_[Source];
    db::Connection& c = *b.connection;
    c.disconnect();
    c.setServer(b.server->text());
    c.setDatabase(b.database->text());
    try {
        c.connect();
    } catch (const db::DbError& e) {
        // The reason under the fixed first line is the sentence that says what to do; the
        // server's own text is among the details.
        ui::MsgBox::warning(
            window(),
            QStringLiteral("Não foi possível conectar ao banco de dados\r") + db::sentence(e),
            ui::kAttention, {}, db::details(e));
        throw ui::SilentAbort();
    }
}

void SettingsPage::connectDestination() {
    noteSettingsFile();
    const Box& b = boxes_[Destination];
    db::Connection& c = *b.connection;
    c.disconnect();
    c.setDatabase(databaseName(Destination));
    c.setServer(b.server->text());
    try {
        c.connect();
    } catch (const db::DbError& e) {
        // The fixed text stays the box's text; the reason goes beside it.
        ui::MsgBox::warning(window(),
                            QStringLiteral("Não foi possível conectar ao banco de dados Mirova"),
                            ui::kAttention, db::sentence(e), db::details(e));
        throw ui::SilentAbort();
    } catch (const runstop::Stopped&) {
        // The operator stopped a login the server kept waiting: no failure to tell.
        throw;
    } catch (...) {
        ui::MsgBox::warning(window(),
                            QStringLiteral("Não foi possível conectar ao banco de dados Mirova"));
        throw ui::SilentAbort();
    }
}

QVector<QLabel*> SettingsPage::phoneLabels() const {
    return {boxes_[Source].serverCaption, boxes_[Source].databaseCaption,
            boxes_[Destination].serverCaption};
}
