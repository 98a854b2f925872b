#include "app/settingsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/db/connections.h"
#include "platform/db/errortext.h"
#include "platform/ui/msgbox.h"

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(SettingsDialog)
};

// A setting's caption, as the error sentences name it too.
QString caption(const QString& key) {
    return db::errortext::fieldCaption(key);
}

bool isChoice(const QString& key) {
    return key == QLatin1String("wire_crypt") || key == QLatin1String("tls");
}

// The words of the encryption settings as the file keeps them, and as the operator reads them.
struct Choice {
    const char* word;
    QString shown;
};
QVector<Choice> encryptionChoices() {
    return {
        //: ativada quando possível
        {"enabled", Text::tr("enabled when possible")},
        //: exigida
        {"required", Text::tr("required")},
        //: desativada
        {"disabled", Text::tr("disabled")},
    };
}

QString choiceShown(const QString& word) {
    for (const Choice& c : encryptionChoices())
        if (word.trimmed().compare(QLatin1String(c.word), Qt::CaseInsensitive) == 0) return c.shown;
    return word;
}

// A setting's value in force for the next login, and where it comes from: the environment, the
// settings file or the default.
struct InForce {
    QString value;
    QString origin;
};

QString valueText(const db::SiteSettings& s, const QString& key) {
    if (key == QLatin1String("user")) return s.user;
    if (key == QLatin1String("password")) return s.password;
    if (key == QLatin1String("port")) return QString::number(s.port);
    if (key == QLatin1String("connect_timeout")) return QString::number(s.timeouts.connect);
    if (key == QLatin1String("read_timeout")) return QString::number(s.timeouts.read);
    if (key == QLatin1String("write_timeout")) return QString::number(s.timeouts.write);
    if (key == QLatin1String("codepage")) return s.codepage;
    if (key == QLatin1String("batch_size")) return QString::number(s.batchSize);
    if (key == QLatin1String("tls_ca")) return s.encryption.caFile;
    switch (s.encryption.mode) {
        case db::Encryption::Mode::Required:
            return QStringLiteral("required");
        case db::Encryption::Mode::Disabled:
            return QStringLiteral("disabled");
        case db::Encryption::Mode::Enabled:
            break;
    }
    return QStringLiteral("enabled");
}

// As the settings are read (db::settingsFrom): the user and the password take an empty text as a
// value; every other setting counts an empty one as not given. A value given is shown as given
// (one that cannot be used is refused when connecting, naming it).
InForce inForce(db::Side side, const QString& key, const db::FileValues& file) {
    const bool textTaken = key == QLatin1String("user") || key == QLatin1String("password");
    const QString env = db::environmentName(side, key);
    const QByteArray envName = env.toLatin1();
    const QString fromEnv = qEnvironmentVariable(envName.constData());
    if (textTaken ? qEnvironmentVariableIsSet(envName.constData()) : !fromEnv.trimmed().isEmpty())
        //: variável %1
        return {fromEnv, Text::tr("variable %1").arg(env)};
    const QString fromFile = file.value(key);
    if (textTaken ? file.contains(key) : !fromFile.trimmed().isEmpty())
        //: arquivo de configurações
        return {fromFile, Text::tr("settings file")};
    // Neither the file nor, for this key, the environment: the default.
    const QString value = valueText(db::settingsFrom(side, {}), key);
    //: padrão
    return {value, Text::tr("default")};
}

// The hint an empty box shows: the value in force and where it comes from. A password is never
// shown, only whether there is one.
QString hint(const QString& key, const InForce& f) {
    QString value = f.value;
    if (key == QLatin1String("password") && f.value.isEmpty())
        //: vazia
        value = Text::tr("empty");
    else if (key == QLatin1String("password"))
        //: oculta
        value = Text::tr("hidden");
    else if (key == QLatin1String("tls_ca") && value.isEmpty())
        //: nenhuma: as autoridades do sistema
        value = Text::tr("none: the system's authorities");
    else if (isChoice(key))
        value = choiceShown(value);
    else if (value.isEmpty())
        value = QStringLiteral("\"\"");
    return QStringLiteral("%1 (%2)").arg(value, f.origin);
}

}  // namespace

SettingsDialog::SettingsDialog(db::Side side, QString server, QString database, QWidget* parent)
    : QDialog(parent), side_(side), server_(std::move(server)), database_(std::move(database)) {
    setObjectName(QStringLiteral("SettingsDialog"));
    const QString section = db::sectionOf(side);
    //: Opções da conexão %1
    setWindowTitle(Text::tr("Options of the connection %1").arg(section));
    auto* layout = new QVBoxLayout(this);

    const QString path = db::settingsFilePath();
    const QString where =
        QFileInfo::exists(path)
            //: Arquivo de configurações: %1, seção [%2].
            ? Text::tr("Settings file: %1, section [%2].").arg(path, section)
            //: Arquivo de configurações: %1 (ainda não existe: valem os valores padrão).
            : Text::tr("Settings file: %1 (not there yet: the defaults apply).").arg(path);
    auto* file = new QLabel(where, this);
    file->setObjectName(QStringLiteral("settingsFile"));
    file->setWordWrap(true);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    const db::FileValues values = db::fileValues(side);
    const db::SiteSettings shown = db::settingsFrom(side, {});
    for (const QString& key : db::settingKeys(side)) {
        QWidget* field;
        if (isChoice(key)) {
            auto* combo = new QComboBox(this);
            // First the file saying nothing, and what then holds; the file keeps the English word.
            combo->addItem(hint(key, inForce(side, key, {})), QString());
            for (const Choice& c : encryptionChoices())
                combo->addItem(c.shown, QLatin1String(c.word));
            const int chosen = combo->findData(values.value(key).trimmed().toLower());
            combo->setCurrentIndex(values.value(key).trimmed().isEmpty() || chosen < 0 ? 0
                                                                                       : chosen);
            choices_.insert(key, combo);
            field = combo;
        } else {
            auto* edit = new QLineEdit(values.value(key), this);
            if (key == QLatin1String("password")) {
                edit->setEchoMode(QLineEdit::Password);
                // Not in the file: the password the connection has now stays unless retyped.
                if (!values.contains(key)) edit->setText(shown.password);
            }
            // An empty box shows what is in force.
            edit->setPlaceholderText(hint(key, inForce(side, key, values)));
            boxes_.insert(key, edit);
            field = edit;
        }
        field->setObjectName(key);
        const QString env = db::environmentName(side, key);
        if (!qEnvironmentVariableIsEmpty(env.toLatin1().constData())) {
            // The value itself is not shown for the password.
            //: A variável de ambiente %1 prevalece sobre este valor.
            auto* note = new QLabel(Text::tr("The environment variable %1 takes precedence over "
                                             "this value.")
                                        .arg(env),
                                    this);
            note->setObjectName(key + QStringLiteral("_env"));
            note->setWordWrap(true);
            notes_.insert(key, note);
            auto* pair = new QWidget(this);
            auto* rows = new QVBoxLayout(pair);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->addWidget(field);
            rows->addWidget(note);
            form->addRow(caption(key), pair);
        } else {
            form->addRow(caption(key), field);
        }
        if (key == QLatin1String("password")) {
            //: Guardar a senha no arquivo de configurações
            keepPassword_ = new QCheckBox(Text::tr("Keep the password in the settings file"), this);
            keepPassword_->setObjectName(QStringLiteral("keepPassword"));
            keepPassword_->setChecked(values.contains(key));
            form->addRow(QString(), keepPassword_);
        }
    }

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("testResult"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A result of any length takes the same room, scrolling when it needs more: the boxes above
    // keep their sizes.
    auto* resultArea = new QScrollArea(this);
    resultArea->setObjectName(QStringLiteral("testResultArea"));
    resultArea->setWidget(result_);
    resultArea->setWidgetResizable(true);
    resultArea->setFrameShape(QFrame::NoFrame);
    resultArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultArea->setFixedHeight(4 * result_->fontMetrics().lineSpacing() + 4);
    layout->addWidget(resultArea);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    //: Testar conexão
    QPushButton* testButton =
        buttons->addButton(Text::tr("Test the connection"), QDialogButtonBox::ActionRole);
    testButton->setObjectName(QStringLiteral("testButton"));
    connect(testButton, &QPushButton::clicked, this, [this] { test(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QString problem = save();
        if (problem.isEmpty())
            accept();
        else
            result_->setText(problem);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(560);
}

QString SettingsDialog::typed(const QString& key) const {
    if (const QComboBox* c = choices_.value(key)) return c->currentData().toString();
    if (const QLineEdit* e = boxes_.value(key)) return e->text().trimmed();
    return {};
}

db::FileValues SettingsDialog::fileValues() const {
    db::FileValues v;
    for (const QString& key : db::settingKeys(side_)) {
        if (key == QLatin1String("password")) {
            if (keepPassword_->isChecked()) v.insert(key, boxes_.value(key)->text());
            continue;
        }
        const QString t = typed(key);
        if (!t.isEmpty()) v.insert(key, t);
    }
    return v;
}

db::SiteSettings SettingsDialog::settings() const {
    db::FileValues v = fileValues();
    v.insert(QStringLiteral("password"), boxes_.value(QStringLiteral("password"))->text());
    return db::settingsFrom(side_, v);
}

bool SettingsDialog::test() {
    auto c = db::makeConnection(side_, settings(), server_, database_);
    try {
        c->connect();
        c->disconnect();
        //: Conexão bem-sucedida: %1 no servidor %2, porta %3.
        result_->setText(Text::tr("Connected: %1 on the server %2, port %3.")
                             .arg(database_, server_, QString::number(c->profile().port)));
        return true;
    } catch (const db::DbError& e) {
        result_->setText(db::sentence(e, db::Door::SettingsDialog));
        result_->setToolTip(db::details(e));
        return false;
    }
}

QString SettingsDialog::save() {
    return db::saveFileValues(side_, fileValues());
}
