#pragma once

// The pieces the operator's sentences are made of, shared by errortext.cpp (the context and the
// details) and errortext_reasons.cpp (one sentence for each kind and reason).

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "dberror.h"
#include "errortext.h"
#include "settings.h"

namespace db::errortext {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(db::ErrorText)
};

// "Mirova (servidor localhost, porta 3306, banco beleza)", or the name alone.
QString connectionText(const DbError& e);
// "Mirova (servidor localhost, porta 3306)", or the name alone.
QString serverText(const DbError& e);
// The side whose settings the connection took, when it is one of the program's two.
std::optional<Side> sideOf(const DbError& e);
// ", na linha 7/250, chave '12'" (empty when no row is known).
QString placeClause(const DbError& e);
// The caption of the side's group box on the settings tab ("Dados Zelvan").
QString boxName(Side side);
// What the settings dialog calls a setting ("Porta" for port).
QString fieldCaption(const QString& key);

// Where the operator changes the server or the database, at this door.
QString serverFix(Door door, Side side);
QString databaseFix(Door door, Side side);
// Where the operator changes these settings at this door, as a place ("no campo Porta do botão
// OPÇÕES de …"); a value an environment variable gave is changed there, whatever the door.
QString settingsFix(const DbError& e, Door door, Side side, const QStringList& keys);
// Where each of these settings came from: "usuário e senha: valor padrão, pois não há arquivo de
// configurações …".
QString originNote(const DbError& e, Door door, Side side, const QStringList& keys);

// What stays written of the running action after it stopped ("...; " or empty), what to run
// again, and what to do about a value refused.
QString staysClause(Door door, const Activity& a);
QString repeatPhrase(Door door, const Activity& a);
QString valueFix(Door door, const Activity& a);

// "Firebird" or "MariaDB/MySQL".
QString providerName(const DbError& e);
bool isFirebird(const DbError& e);

// The sentence for the error's reason or kind, empty when it has none of its own.
QString sentenceOf(const DbError& e, Door door, const Activity& a);

}  // namespace db::errortext
