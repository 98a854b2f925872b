<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>moves a shop&apos;s data from the Zelvan point of sale into Mirova</source>
        <extracomment>leva os dados da loja do ponto de venda Zelvan para o Mirova</extracomment>
        <translation>leva os dados da loja do ponto de venda Zelvan para o Mirova</translation>
    </message>
    <message>
        <source>Usage: ImportaCaldrin [--help | --version] [Qt options]</source>
        <extracomment>Uso: ImportaCaldrin [--help | --version] [opções do Qt]</extracomment>
        <translation>Uso: ImportaCaldrin [--help | --version] [opções do Qt]</translation>
    </message>
    <message>
        <source>Options:</source>
        <extracomment>Opções:</extracomment>
        <translation>Opções:</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <extracomment>mostra esta ajuda e sai</extracomment>
        <translation>mostra esta ajuda e sai</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <extracomment>mostra a versão e sai</extracomment>
        <translation>mostra a versão e sai</translation>
    </message>
    <message>
        <source>Qt&apos;s window system, for example xcb, offscreen or vnc:addr=127.0.0.1:port=5900</source>
        <extracomment>o sistema de janelas do Qt, por exemplo xcb, offscreen ou vnc:addr=127.0.0.1:port=5900</extracomment>
        <translation>o sistema de janelas do Qt, por exemplo xcb, offscreen ou vnc:addr=127.0.0.1:port=5900</translation>
    </message>
    <message>
        <source>Qt&apos;s widget style; Qt&apos;s other options (-display, -geometry, -reverse...) pass on to Qt as well</source>
        <extracomment>o estilo dos controles do Qt; as outras opções do Qt (-display, -geometry, -reverse...) também passam para o Qt</extracomment>
        <translation>o estilo dos controles do Qt; as outras opções do Qt (-display, -geometry, -reverse...) também passam para o Qt</translation>
    </message>
    <message>
        <source>Environment:</source>
        <extracomment>Ambiente:</extracomment>
        <translation>Ambiente:</translation>
    </message>
    <message>
        <source>Firebird user (default SYSDBA)</source>
        <extracomment>usuário do Firebird (padrão SYSDBA)</extracomment>
        <translation>usuário do Firebird (padrão SYSDBA)</translation>
    </message>
    <message>
        <source>Firebird password (default masterkey)</source>
        <extracomment>senha do Firebird (padrão masterkey)</extracomment>
        <translation>senha do Firebird (padrão masterkey)</translation>
    </message>
    <message>
        <source>Firebird server port (default 3050)</source>
        <extracomment>porta do servidor Firebird (padrão 3050)</extracomment>
        <translation>porta do servidor Firebird (padrão 3050)</translation>
    </message>
    <message>
        <source>code page of text stored without a character set (default WIN1252)</source>
        <extracomment>página de código do texto gravado sem conjunto de caracteres (padrão WIN1252)</extracomment>
        <translation>página de código do texto gravado sem conjunto de caracteres (padrão WIN1252)</translation>
    </message>
    <message>
        <source>seconds to wait to log in to the Firebird server (default 15)</source>
        <extracomment>segundos de espera para entrar no servidor Firebird (padrão 15)</extracomment>
        <translation>segundos de espera para entrar no servidor Firebird (padrão 15)</translation>
    </message>
    <message>
        <source>seconds to wait for each answer from the Firebird server while reading (default 120)</source>
        <extracomment>segundos de espera por cada resposta do servidor Firebird durante a leitura (padrão 120)</extracomment>
        <translation>segundos de espera por cada resposta do servidor Firebird durante a leitura (padrão 120)</translation>
    </message>
    <message>
        <source>seconds to wait for each answer from the Firebird server while writing (default 120)</source>
        <extracomment>segundos de espera por cada resposta do servidor Firebird durante a gravação (padrão 120)</extracomment>
        <translation>segundos de espera por cada resposta do servidor Firebird durante a gravação (padrão 120)</translation>
    </message>
    <message>
        <source>MySQL/MariaDB user (default root)</source>
        <extracomment>usuário do MySQL/MariaDB (padrão root)</extracomment>
        <translation>usuário do MySQL/MariaDB (padrão root)</translation>
    </message>
    <message>
        <source>MySQL/MariaDB password (default empty)</source>
        <extracomment>senha do MySQL/MariaDB (padrão vazia)</extracomment>
        <translation>senha do MySQL/MariaDB (padrão vazia)</translation>
    </message>
    <message>
        <source>MySQL/MariaDB server port (default 3306)</source>
        <extracomment>porta do servidor MySQL/MariaDB (padrão 3306)</extracomment>
        <translation>porta do servidor MySQL/MariaDB (padrão 3306)</translation>
    </message>
    <message>
        <source>seconds to wait to log in to the MySQL/MariaDB server (default 15)</source>
        <extracomment>segundos de espera para entrar no servidor MySQL/MariaDB (padrão 15)</extracomment>
        <translation>segundos de espera para entrar no servidor MySQL/MariaDB (padrão 15)</translation>
    </message>
    <message>
        <source>seconds to wait for each answer from the MySQL/MariaDB server while reading (default 120)</source>
        <extracomment>segundos de espera por cada resposta do servidor MySQL/MariaDB durante a leitura (padrão 120)</extracomment>
        <translation>segundos de espera por cada resposta do servidor MySQL/MariaDB durante a leitura (padrão 120)</translation>
    </message>
    <message>
        <source>seconds to wait for each answer from the MySQL/MariaDB server while writing (default 120)</source>
        <extracomment>segundos de espera por cada resposta do servidor MySQL/MariaDB durante a gravação (padrão 120)</extracomment>
        <translation>segundos de espera por cada resposta do servidor MySQL/MariaDB durante a gravação (padrão 120)</translation>
    </message>
    <message>
        <source>The variables take precedence over the settings file. A port is a number from 1 to 65535, a timeout a number of seconds from 1 to 86400; any other value is refused when connecting, with a message naming the setting and where it came from.</source>
        <extracomment>As variáveis valem mais que o arquivo de configurações. Uma porta é um número de 1 a 65535; um tempo de espera, um número de segundos de 1 a 86400. Um valor fora disso é recusado ao conectar, com uma mensagem que diz qual configuração e de onde veio.</extracomment>
        <translation>As variáveis valem mais que o arquivo de configurações. Uma porta é um número de 1 a 65535; um tempo de espera, um número de segundos de 1 a 86400. Um valor fora disso é recusado ao conectar, com uma mensagem que diz qual configuração e de onde veio.</translation>
    </message>
    <message>
        <source>Files:</source>
        <extracomment>Arquivos:</extracomment>
        <translation>Arquivos:</translation>
    </message>
    <message>
        <source>an example of that file, with comments</source>
        <extracomment>um exemplo comentado desse arquivo</extracomment>
        <translation>um exemplo comentado desse arquivo</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <extracomment>Código de saída:</extracomment>
        <translation>Código de saída:</translation>
    </message>
    <message>
        <source>stopped by SIGTERM, in the same way</source>
        <extracomment>parado por SIGTERM, da mesma forma</extracomment>
        <translation>parado por SIGTERM, da mesma forma</translation>
    </message>
    <message>
        <source>the folder of the runs&apos; journal (default ~/.local/share/ImportaCaldrin/diario)</source>
        <extracomment>a pasta do diário das execuções (padrão ~/.local/share/ImportaCaldrin/diario)</extracomment>
        <translation>a pasta do diário das execuções (padrão ~/.local/share/ImportaCaldrin/diario)</translation>
    </message>
    <message>
        <source>&quot;off&quot; turns the journal off (for measurements)</source>
        <extracomment>&quot;off&quot; desliga o diário (para medições)</extracomment>
        <translation>&quot;off&quot; desliga o diário (para medições)</translation>
    </message>
    <message>
        <source>stopped by Ctrl+C (SIGINT): a running import stops between two rows, any window open is closed and both connections are closed</source>
        <extracomment>parado por Ctrl+C (SIGINT): uma importação em andamento para entre duas linhas, qualquer janela aberta é fechada e as duas conexões são fechadas</extracomment>
        <translation>parado por Ctrl+C (SIGINT): uma importação em andamento para entre duas linhas, qualquer janela aberta é fechada e as duas conexões são fechadas</translation>
    </message>
    <message>
        <source>stopped by SIGHUP, in the same way</source>
        <extracomment>parado por SIGHUP, da mesma forma</extracomment>
        <translation>parado por SIGHUP, da mesma forma</translation>
    </message>
    <message>
        <source>Firebird&apos;s wire encryption: required, enabled (default, encrypts when the server offers it) or disabled</source>
        <extracomment>criptografia de rede do Firebird: required, enabled (padrão, cifra quando o servidor oferece) ou disabled</extracomment>
        <translation>criptografia de rede do Firebird: required, enabled (padrão, cifra quando o servidor oferece) ou disabled</translation>
    </message>
    <message>
        <source>TLS to MySQL/MariaDB: required (requires TLS and verifies the server&apos;s certificate), enabled (default, encrypts when the server offers it) or disabled</source>
        <extracomment>TLS com o MySQL/MariaDB: required (exige TLS e verifica o certificado do servidor), enabled (padrão, cifra quando o servidor oferece) ou disabled</extracomment>
        <translation>TLS com o MySQL/MariaDB: required (exige TLS e verifica o certificado do servidor), enabled (padrão, cifra quando o servidor oferece) ou disabled</translation>
    </message>
    <message>
        <source>the PEM file of the certificate authority that signs the MySQL/MariaDB server&apos;s certificate</source>
        <extracomment>o arquivo PEM da autoridade certificadora que assina o certificado do servidor MySQL/MariaDB</extracomment>
        <translation>o arquivo PEM da autoridade certificadora que assina o certificado do servidor MySQL/MariaDB</translation>
    </message>
    <message>
        <source>rows an import writes per transaction on MySQL/MariaDB, from 1 to 100000; 1 writes row by row, each row committed on its own (default 1000)</source>
        <extracomment>linhas que uma importação grava por transação no MySQL/MariaDB, de 1 a 100000; 1 grava linha a linha, cada uma efetivada sozinha (padrão 1000)</extracomment>
        <translation>linhas que uma importação grava por transação no MySQL/MariaDB, de 1 a 100000; 1 grava linha a linha, cada uma efetivada sozinha (padrão 1000)</translation>
    </message>
    <message>
        <source>the settings: sections [Zelvan] and [Mirova] with the keys user, password, port, codepage and wire_crypt (Zelvan only), tls, tls_ca and batch_size (Mirova only), connect_timeout, read_timeout and write_timeout</source>
        <extracomment>as configurações: seções [Zelvan] e [Mirova], com as chaves user, password, port, codepage e wire_crypt (só Zelvan), tls, tls_ca e batch_size (só Mirova), connect_timeout, read_timeout e write_timeout</extracomment>
        <translation>as configurações: seções [Zelvan] e [Mirova], com as chaves user, password, port, codepage e wire_crypt (só Zelvan), tls, tls_ca e batch_size (só Mirova), connect_timeout, read_timeout e write_timeout</translation>
    </message>
    <message>
        <source>Scripted migration, without a window:</source>
        <extracomment>Migração por script, sem janela:</extracomment>
        <translation>Migração por script, sem janela:</translation>
    </message>
    <message>
        <source>the actions, separated by commas, in the order they run: sections, payment-plans, suppliers (with the city fill), clients (with the phone rewrite), products, prices (the price comparison), stock (the stock comparison); all: every one, in that safe order of work</source>
        <extracomment>as ações, separadas por vírgulas, na ordem em que rodam: sections (seções), payment-plans (planos de pagamento), suppliers (fornecedores, com o preenchimento das cidades), clients (clientes, com a reescrita dos telefones), products (produtos), prices (comparar preços), stock (comparar estoque); all: todas, nessa ordem segura de trabalho</extracomment>
        <translation>as ações, separadas por vírgulas, na ordem em que rodam: sections (seções), payment-plans (planos de pagamento), suppliers (fornecedores, com o preenchimento das cidades), clients (clientes, com a reescrita dos telefones), products (produtos), prices (comparar preços), stock (comparar estoque); all: todas, nessa ordem segura de trabalho</translation>
    </message>
    <message>
        <source>the imports whose table is emptied first, as with &quot;Limpar Banco&quot; ticked</source>
        <extracomment>as importações cuja tabela é esvaziada antes, como com &quot;Limpar Banco&quot; marcado</extracomment>
        <translation>as importações cuja tabela é esvaziada antes, como com &quot;Limpar Banco&quot; marcado</translation>
    </message>
    <message>
        <source>also each list&apos;s listing as a PDF (prices.pdf, stock.pdf)</source>
        <extracomment>também a listagem de cada lista em PDF (prices.pdf, stock.pdf)</extracomment>
        <translation>também a listagem de cada lista em PDF (prices.pdf, stock.pdf)</translation>
    </message>
    <message>
        <source>the summaries as one JSON document on standard output</source>
        <extracomment>os resumos como um documento JSON na saída padrão</extracomment>
        <translation>os resumos como um documento JSON na saída padrão</translation>
    </message>
    <message>
        <source>the window was closed; or, with run, every action ran to its end</source>
        <extracomment>a janela foi fechada; ou, com run, todas as ações chegaram ao fim</extracomment>
        <translation>a janela foi fechada; ou, com run, todas as ações chegaram ao fim</translation>
    </message>
    <message>
        <source>with run: an error stopped an action (the error&apos;s sentence, with the run, row and key, goes to standard error), or a connection failed</source>
        <extracomment>com run: um erro parou uma ação (a frase do erro, com a execução, a linha e a chave, vai para a saída de erros), ou uma conexão falhou</extracomment>
        <translation>com run: um erro parou uma ação (a frase do erro, com a execução, a linha e a chave, vai para a saída de erros), ou uma conexão falhou</translation>
    </message>
    <message>
        <source>an argument, the migration file or a setting was refused; nothing ran</source>
        <extracomment>um argumento, o arquivo de migração ou uma configuração foi recusado; nada foi executado</extracomment>
        <translation>um argumento, o arquivo de migração ou uma configuração foi recusado; nada foi executado</translation>
    </message>
    <message>
        <source>rows written per transaction on MySQL/MariaDB, from 1 to 100000 (1: row by row, each row committed on its own); takes precedence over MIROVA_BATCH_SIZE and the settings file</source>
        <extracomment>linhas gravadas por transação no MySQL/MariaDB, de 1 a 100000 (1: linha a linha, cada uma efetivada sozinha); vale mais que MIROVA_BATCH_SIZE e o arquivo de configurações</extracomment>
        <translation>linhas gravadas por transação no MySQL/MariaDB, de 1 a 100000 (1: linha a linha, cada uma efetivada sozinha); vale mais que MIROVA_BATCH_SIZE e o arquivo de configurações</translation>
    </message>
    <message>
        <source>ImportaCaldrin run --zelvan-database DB --mirova-database DB --runs ACTIONS [options]</source>
        <extracomment>ImportaCaldrin run --zelvan-database BANCO --mirova-database BANCO --runs AÇÕES [opções]</extracomment>
        <translation>ImportaCaldrin run --zelvan-database BANCO --mirova-database BANCO --runs AÇÕES [opções]</translation>
    </message>
    <message>
        <source>ACTIONS</source>
        <extracomment>AÇÕES</extracomment>
        <translation>AÇÕES</translation>
    </message>
    <message>
        <source>DB</source>
        <extracomment>BANCO</extracomment>
        <translation>BANCO</translation>
    </message>
    <message>
        <source>HOST</source>
        <extracomment>SERVIDOR</extracomment>
        <translation>SERVIDOR</translation>
    </message>
    <message>
        <source>ROWS</source>
        <extracomment>LINHAS</extracomment>
        <translation>LINHAS</translation>
    </message>
    <message>
        <source>ORDER</source>
        <extracomment>ORDEM</extracomment>
        <translation>ORDEM</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <extracomment>PASTA</extracomment>
        <translation>PASTA</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>ARQUIVO</extracomment>
        <translation>ARQUIVO</translation>
    </message>
    <message>
        <source>NAME</source>
        <extracomment>NOME</extracomment>
        <translation>NOME</translation>
    </message>
    <message>
        <source>ImportaCaldrin run runs the actions asked for, in the order given, as the window&apos;s buttons run them (the same engine, the same journal), with no display and without asking anything. Both databases must be named, by the options or the migration file. Progress goes to standard error (a line renewed in place on a terminal, plain lines in a log); each run&apos;s summary to standard output. Users, passwords, ports, timeouts and the code page come from the same settings file and variables the window uses; a password never goes on the command line.</source>
        <extracomment>ImportaCaldrin run executa as ações pedidas, na ordem dada, como os botões da janela as executam (o mesmo motor, o mesmo diário), sem tela e sem perguntar nada. Os dois bancos precisam ser nomeados, nas opções ou no arquivo de migração. O progresso vai para a saída de erros (uma linha que se renova num terminal, linhas simples num log); o resumo de cada execução, para a saída padrão. Usuários, senhas, portas, tempos de espera e página de código vêm do mesmo arquivo de configurações e das mesmas variáveis que a janela usa; uma senha nunca vai na linha de comando.</extracomment>
        <translation>ImportaCaldrin run executa as ações pedidas, na ordem dada, como os botões da janela as executam (o mesmo motor, o mesmo diário), sem tela e sem perguntar nada. Os dois bancos precisam ser nomeados, nas opções ou no arquivo de migração. O progresso vai para a saída de erros (uma linha que se renova num terminal, linhas simples num log); o resumo de cada execução, para a saída padrão. Usuários, senhas, portas, tempos de espera e página de código vêm do mesmo arquivo de configurações e das mesmas variáveis que a janela usa; uma senha nunca vai na linha de comando.</translation>
    </message>
    <message>
        <source>the Firebird database (a path or an alias the server knows); required, here or in the migration file</source>
        <extracomment>o banco do Firebird (um caminho ou um apelido que o servidor conhece); obrigatório, aqui ou no arquivo de migração</extracomment>
        <translation>o banco do Firebird (um caminho ou um apelido que o servidor conhece); obrigatório, aqui ou no arquivo de migração</translation>
    </message>
    <message>
        <source>the Firebird server (default localhost)</source>
        <extracomment>o servidor do Firebird (padrão localhost)</extracomment>
        <translation>o servidor do Firebird (padrão localhost)</translation>
    </message>
    <message>
        <source>the MySQL/MariaDB database; required, here or in the migration file</source>
        <extracomment>o banco do MySQL/MariaDB; obrigatório, aqui ou no arquivo de migração</extracomment>
        <translation>o banco do MySQL/MariaDB; obrigatório, aqui ou no arquivo de migração</translation>
    </message>
    <message>
        <source>the MySQL/MariaDB server (default localhost)</source>
        <extracomment>o servidor do MySQL/MariaDB (padrão localhost)</extracomment>
        <translation>o servidor do MySQL/MariaDB (padrão localhost)</translation>
    </message>
    <message>
        <source>the products&apos; order, as a click on a title of the product grid gives it, for example &quot;descricao DESC&quot;; the column is checked against the products&apos; table before the first run</source>
        <extracomment>a ordem dos produtos, como um clique no título da grade de produtos a dá, por exemplo &quot;descricao DESC&quot;; a coluna é conferida na tabela de produtos antes da primeira execução</extracomment>
        <translation>a ordem dos produtos, como um clique no título da grade de produtos a dá, por exemplo &quot;descricao DESC&quot;; a coluna é conferida na tabela de produtos antes da primeira execução</translation>
    </message>
    <message>
        <source>writes the comparisons&apos; lists into that folder, tab-separated (prices.tsv, stock.tsv); the folder must be writable, and a link by one of those names is refused</source>
        <extracomment>grava as listas das comparações nessa pasta, separadas por tabulações (prices.tsv, stock.tsv); a pasta precisa aceitar gravação, e um link com um desses nomes é recusado</extracomment>
        <translation>grava as listas das comparações nessa pasta, separadas por tabulações (prices.tsv, stock.tsv); a pasta precisa aceitar gravação, e um link com um desses nomes é recusado</translation>
    </message>
    <message>
        <source>a migration file: the options above without their two hyphens, one a line (&quot;runs = all&quot;), each once; the command line&apos;s options take precedence; the window saves one from the context menu of the CONFIGURAÇÕES tab</source>
        <extracomment>um arquivo de migração: as opções acima sem os dois hífens, uma por linha (&quot;runs = all&quot;), cada uma uma vez só; as opções da linha de comando valem mais; a janela grava um pelo menu de contexto da aba CONFIGURAÇÕES</extracomment>
        <translation>um arquivo de migração: as opções acima sem os dois hífens, uma por linha (&quot;runs = all&quot;), cada uma uma vez só; as opções da linha de comando valem mais; a janela grava um pelo menu de contexto da aba CONFIGURAÇÕES</translation>
    </message>
    <message>
        <source>Output:</source>
        <extracomment>Saída:</extracomment>
        <translation>Saída:</translation>
    </message>
    <message>
        <source>ImportaCaldrin run starts with a line on standard error giving the program&apos;s version and each side&apos;s server, port and database (never a password). Progress and errors go to standard error; each run&apos;s summary and, at the end, where the journal is, to standard output. In a log, a long wait for a server says which server and for how long.</source>
        <extracomment>ImportaCaldrin run começa com uma linha na saída de erros com a versão do programa e, de cada lado, o servidor, a porta e o banco (nunca uma senha). O progresso e os erros vão para a saída de erros; o resumo de cada execução e, no fim, onde está o diário, para a saída padrão. Num log, uma espera longa por um servidor diz qual servidor e há quanto tempo.</extracomment>
        <translation>ImportaCaldrin run começa com uma linha na saída de erros com a versão do programa e, de cada lado, o servidor, a porta e o banco (nunca uma senha). O progresso e os erros vão para a saída de erros; o resumo de cada execução e, no fim, onde está o diário, para a saída padrão. Num log, uma espera longa por um servidor diz qual servidor e há quanto tempo.</translation>
    </message>
    <message>
        <source>With --json, standard output holds one JSON document: version, started_at and ended_at (ISO 8601 with the offset from UTC), zelvan and mirova (server, port, database), exit_status, trial, journal (text, table) and runs, each with action, caption, table, trial, read, inserted, updated, unchanged, stored_again, phones_rewritten, cities_filled, dates_filled, listed, emptied_rows, elapsed_ms, ended, stopped and error.</source>
        <extracomment>Com --json, a saída padrão tem um só documento JSON: version, started_at e ended_at (ISO 8601 com a diferença para o UTC), zelvan e mirova (server, port, database), exit_status, trial, journal (text, table) e runs, cada uma com action, caption, table, trial, read, inserted, updated, unchanged, stored_again, phones_rewritten, cities_filled, dates_filled, listed, emptied_rows, elapsed_ms, ended, stopped e error.</extracomment>
        <translation>Com --json, a saída padrão tem um só documento JSON: version, started_at e ended_at (ISO 8601 com a diferença para o UTC), zelvan e mirova (server, port, database), exit_status, trial, journal (text, table) e runs, cada uma com action, caption, table, trial, read, inserted, updated, unchanged, stored_again, phones_rewritten, cities_filled, dates_filled, listed, emptied_rows, elapsed_ms, ended, stopped e error.</translation>
    </message>
    <message>
        <source>A summary that cannot be written (a full disk, /dev/full) is an error, with exit status 1, said on standard error.</source>
        <extracomment>Um resumo que não pode ser gravado (um disco cheio, /dev/full) é um erro, com o código de saída 1, dito na saída de erros.</extracomment>
        <translation>Um resumo que não pode ser gravado (um disco cheio, /dev/full) é um erro, com o código de saída 1, dito na saída de erros.</translation>
    </message>
    <message>
        <source>every action ran to its end</source>
        <extracomment>todas as ações chegaram ao fim</extracomment>
        <translation>todas as ações chegaram ao fim</translation>
    </message>
    <message>
        <source>an error stopped an action (the error&apos;s sentence, with the run, row and key, goes to standard error), a connection failed, or a summary could not be written</source>
        <extracomment>um erro parou uma ação (a frase do erro, com a execução, a linha e a chave, vai para a saída de erros), uma conexão falhou, ou um resumo não pôde ser gravado</extracomment>
        <translation>um erro parou uma ação (a frase do erro, com a execução, a linha e a chave, vai para a saída de erros), uma conexão falhou, ou um resumo não pôde ser gravado</translation>
    </message>
    <message>
        <source>Imports products, clients, suppliers, sections and payment plans from the Firebird database of the Zelvan point of sale (called Caldrin in some captions) into the MySQL/MariaDB database of the Mirova management system, and compares prices and stock between the two. The work is done in the window, or without one by ImportaCaldrin run (below).</source>
        <extracomment>Leva produtos, clientes, fornecedores, seções e planos de pagamento do banco Firebird do ponto de venda Zelvan (chamado Caldrin em algumas telas) para o banco MySQL/MariaDB do sistema de gestão Mirova, e compara os preços e os estoques dos dois. O trabalho é feito na janela, ou sem ela por ImportaCaldrin run (abaixo).</extracomment>
        <translation>Leva produtos, clientes, fornecedores, seções e planos de pagamento do banco Firebird do ponto de venda Zelvan (chamado Caldrin em algumas telas) para o banco MySQL/MariaDB do sistema de gestão Mirova, e compara os preços e os estoques dos dois. O trabalho é feito na janela, ou sem ela por ImportaCaldrin run (abaixo).</translation>
    </message>
    <message>
        <source>the help of run alone</source>
        <extracomment>a ajuda de run só</extracomment>
        <translation>a ajuda de run só</translation>
    </message>
    <message>
        <source>each session&apos;s journal, as text (.txt) and row by row, tab-separated (.tsv)</source>
        <extracomment>o diário de cada sessão, em texto (.txt) e linha a linha separado por tabulações (.tsv)</extracomment>
        <translation>o diário de cada sessão, em texto (.txt) e linha a linha separado por tabulações (.tsv)</translation>
    </message>
    <message>
        <source>a scripted migration, without a window</source>
        <extracomment>uma migração por script, sem janela</extracomment>
        <translation>uma migração por script, sem janela</translation>
    </message>
    <message>
        <source>Usage:</source>
        <extracomment>Uso:</extracomment>
        <translation>Uso:</translation>
    </message>
    <message>
        <source>The environment variables and the settings file: ImportaCaldrin --help.</source>
        <extracomment>As variáveis de ambiente e o arquivo de configurações: ImportaCaldrin --help.</extracomment>
        <translation>As variáveis de ambiente e o arquivo de configurações: ImportaCaldrin --help.</translation>
    </message>
    <message>
        <source>a trial: the same statements, on temporary copies of the tables private to this session and dropped at the end; the summaries and the journal show what would be written, and the tables are left as they were</source>
        <extracomment>simulação: as mesmas instruções, em cópias temporárias das tabelas, só desta sessão, descartadas no fim; o resumo e o diário mostram o que seria gravado, e as tabelas ficam como estavam</extracomment>
        <translation>simulação: as mesmas instruções, em cópias temporárias das tabelas, só desta sessão, descartadas no fim; o resumo e o diário mostram o que seria gravado, e as tabelas ficam como estavam</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>The link to the server went away during a transaction: nothing it wrote was committed</source>
        <extracomment>A conexão caiu durante uma transação: nada do que ela gravou foi efetivado.</extracomment>
        <translation>A conexão caiu durante uma transação: nada do que ela gravou foi efetivado.</translation>
    </message>
    <message>
        <source>A transaction is already open on this connection</source>
        <extracomment>Já há uma transação aberta nesta conexão.</extracomment>
        <translation>Já há uma transação aberta nesta conexão.</translation>
    </message>
    <message>
        <source>There is no open transaction to commit</source>
        <extracomment>Não há transação aberta para efetivar.</extracomment>
        <translation>Não há transação aberta para efetivar.</translation>
    </message>
    <message>
        <source>%1 is still waiting for the server to answer another call</source>
        <extracomment>%1 ainda espera a resposta do servidor a outra chamada.</extracomment>
        <translation>%1 ainda espera a resposta do servidor a outra chamada.</translation>
    </message>
    <message>
        <source>The link to the server went away while idle and could not be made again: %1</source>
        <extracomment>A conexão com o servidor caiu enquanto estava ociosa e não pôde ser refeita: %1</extracomment>
        <translation>A conexão com o servidor caiu enquanto estava ociosa e não pôde ser refeita: %1</translation>
    </message>
    <message>
        <source>The login of %1 was given up while the server did not answer</source>
        <extracomment>O pedido de conexão de %1 foi abandonado enquanto o servidor não respondia.</extracomment>
        <translation>O pedido de conexão de %1 foi abandonado enquanto o servidor não respondia.</translation>
    </message>
    <message>
        <source>The link to the server went away, and with it the session this action uses on the server (a trial&apos;s copies go with it); nothing was written to the destination</source>
        <extracomment>A conexão caiu, e com ela a sessão que esta ação usa no servidor (as cópias de uma simulação vão junto); nada foi gravado no destino.</extracomment>
        <translation>A conexão caiu, e com ela a sessão que esta ação usa no servidor (as cópias de uma simulação vão junto); nada foi gravado no destino.</translation>
    </message>
</context>
<context>
    <name>DbGrid</name>
    <message>
        <source>Read only: the table has no primary key</source>
        <extracomment>Somente leitura: a tabela não tem chave primária</extracomment>
        <translation>Somente leitura: a tabela não tem chave primária</translation>
    </message>
    <message>
        <source>The rows of %1 cannot be changed here because the table has no primary key to find them by; change them in the source system or give the table a primary key.</source>
        <extracomment>As linhas de %1 não podem ser alteradas aqui porque a tabela não tem chave primária para encontrá-las; altere-as no sistema de origem ou dê uma chave primária à tabela.</extracomment>
        <translation>As linhas de %1 não podem ser alteradas aqui porque a tabela não tem chave primária para encontrá-las; altere-as no sistema de origem ou dê uma chave primária à tabela.</translation>
    </message>
</context>
<context>
    <name>Firebird</name>
    <message>
        <source>The server did not answer within %1 s while connecting to %2</source>
        <extracomment>O servidor não respondeu em %1 s ao conectar a %2</extracomment>
        <translation>O servidor não respondeu em %1 s ao conectar a %2</translation>
    </message>
    <message>
        <source>The Firebird connection does not offer transactions</source>
        <extracomment>A conexão com o Firebird não oferece transações.</extracomment>
        <translation>A conexão com o Firebird não oferece transações.</translation>
    </message>
    <message>
        <source>The %1 is longer than 255 bytes, which Firebird cannot take</source>
        <extracomment>%1 tem mais de 255 bytes, o que o Firebird não aceita</extracomment>
        <translation>%1 tem mais de 255 bytes, o que o Firebird não aceita</translation>
    </message>
    <message>
        <source>Unknown code page &apos;%1&apos; for text in charset NONE</source>
        <extracomment>A página de código &apos;%1&apos;, para o texto sem conjunto de caracteres (charset NONE), não é conhecida</extracomment>
        <translation>A página de código &apos;%1&apos;, para o texto sem conjunto de caracteres (charset NONE), não é conhecida</translation>
    </message>
    <message>
        <source>user name</source>
        <extracomment>O nome de usuário</extracomment>
        <translation>O nome de usuário</translation>
    </message>
    <message>
        <source>password</source>
        <extracomment>A senha</extracomment>
        <translation>A senha</translation>
    </message>
    <message>
        <source>the link was closed as the answer came</source>
        <extracomment>a ligação foi fechada quando a resposta chegou</extracomment>
        <translation>a ligação foi fechada quando a resposta chegou</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; has a type that cannot be read</source>
        <extracomment>A coluna &apos;%1&apos; tem um tipo que não pode ser lido</extracomment>
        <translation>A coluna &apos;%1&apos; tem um tipo que não pode ser lido</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; holds bytes that are not valid %2: %3</source>
        <extracomment>A coluna &apos;%1&apos; contém bytes que não são %2 válido: %3</extracomment>
        <translation>A coluna &apos;%1&apos; contém bytes que não são %2 válido: %3</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; is in character set %2, which this program cannot read</source>
        <extracomment>A coluna &apos;%1&apos; está no conjunto de caracteres %2, que este programa não sabe ler</extracomment>
        <translation>A coluna &apos;%1&apos; está no conjunto de caracteres %2, que este programa não sabe ler</translation>
    </message>
    <message>
        <source>The statement has %1 parameters but %2 values</source>
        <extracomment>O comando tem %1 parâmetros, mas recebeu %2 valores</extracomment>
        <translation>O comando tem %1 parâmetros, mas recebeu %2 valores</translation>
    </message>
    <message>
        <source>Parameter %1: &apos;%2&apos; cannot be written in %3</source>
        <extracomment>Parâmetro %1: &apos;%2&apos; não pode ser escrito em %3</extracomment>
        <translation>Parâmetro %1: &apos;%2&apos; não pode ser escrito em %3</translation>
    </message>
    <message>
        <source>Parameter %1: text of %2 bytes is too long</source>
        <extracomment>Parâmetro %1: um texto de %2 bytes é longo demais</extracomment>
        <translation>Parâmetro %1: um texto de %2 bytes é longo demais</translation>
    </message>
    <message>
        <source>The server did not answer within %1 s: %2</source>
        <extracomment>O servidor não respondeu em %1 s: %2</extracomment>
        <translation>O servidor não respondeu em %1 s: %2</translation>
    </message>
</context>
<context>
    <name>GridEditor</name>
    <message>
        <source>%1: Table &apos;%2&apos; has no primary key; its rows cannot be changed here</source>
        <extracomment>%1: a tabela &apos;%2&apos; não tem chave primária; suas linhas não podem ser alteradas aqui</extracomment>
        <translation>%1: a tabela &apos;%2&apos; não tem chave primária; suas linhas não podem ser alteradas aqui</translation>
    </message>
</context>
<context>
    <name>HandlerGuard</name>
    <message>
        <source>A trial is running. Stop it? Nothing of it stays written.</source>
        <extracomment>Uma simulação está em andamento. Interromper? Nada dela fica gravado.</extracomment>
        <translation>Uma simulação está em andamento. Interromper? Nada dela fica gravado.</translation>
    </message>
    <message>
        <source>An import is running. Stop it?</source>
        <extracomment>Uma importação está em andamento. Interromper?</extracomment>
        <translation>Uma importação está em andamento. Interromper?</translation>
    </message>
    <message>
        <source>A comparison is running. Stop it? What it already wrote stays written.</source>
        <extracomment>Uma comparação está em andamento. Interromper? O que ela já gravou fica gravado.</extracomment>
        <translation>Uma comparação está em andamento. Interromper? O que ela já gravou fica gravado.</translation>
    </message>
    <message>
        <source>A comparison is running. Stop it?</source>
        <extracomment>Uma comparação está em andamento. Interromper?</extracomment>
        <translation>Uma comparação está em andamento. Interromper?</translation>
    </message>
    <message>
        <source>An operation is running. Stop it?</source>
        <extracomment>Uma operação está em andamento. Interromper?</extracomment>
        <translation>Uma operação está em andamento. Interromper?</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>The journal folder %1 could not be created.</source>
        <extracomment>Não foi possível criar a pasta do diário %1.</extracomment>
        <translation>Não foi possível criar a pasta do diário %1.</translation>
    </message>
    <message>
        <source>The journal could not be written to %1: %2</source>
        <extracomment>Não foi possível gravar o diário em %1: %2</extracomment>
        <translation>Não foi possível gravar o diário em %1: %2</translation>
    </message>
    <message>
        <source>run</source>
        <extracomment>execucao</extracomment>
        <translation>execucao</translation>
    </message>
    <message>
        <source>trial</source>
        <extracomment>simulacao</extracomment>
        <translation>simulacao</translation>
    </message>
    <message>
        <source>action</source>
        <extracomment>acao</extracomment>
        <translation>acao</translation>
    </message>
    <message>
        <source>table</source>
        <extracomment>tabela</extracomment>
        <translation>tabela</translation>
    </message>
    <message>
        <source>row</source>
        <extracomment>linha</extracomment>
        <translation>linha</translation>
    </message>
    <message>
        <source>key</source>
        <extracomment>chave</extracomment>
        <translation>chave</translation>
    </message>
    <message>
        <source>result</source>
        <extracomment>resultado</extracomment>
        <translation>resultado</translation>
    </message>
    <message>
        <source>new_key</source>
        <extracomment>nova_chave</extracomment>
        <translation>nova_chave</translation>
    </message>
    <message>
        <source>column</source>
        <extracomment>coluna</extracomment>
        <translation>coluna</translation>
    </message>
    <message>
        <source>before</source>
        <extracomment>antes</extracomment>
        <translation>antes</translation>
    </message>
    <message>
        <source>after</source>
        <extracomment>depois</extracomment>
        <translation>depois</translation>
    </message>
    <message>
        <source>message</source>
        <extracomment>mensagem</extracomment>
        <translation>mensagem</translation>
    </message>
    <message>
        <source>The journal has nowhere to go: the user&apos;s home folder (HOME) is unknown.</source>
        <extracomment>O diário não tem onde ficar: não se sabe qual é a pasta pessoal do usuário (HOME).</extracomment>
        <translation>O diário não tem onde ficar: não se sabe qual é a pasta pessoal do usuário (HOME).</translation>
    </message>
    <message>
        <source>the disk is full (free some space, or point IMPORTACALDRIN_JOURNAL_DIR at another folder)</source>
        <extracomment>o disco está cheio (libere espaço, ou aponte IMPORTACALDRIN_JOURNAL_DIR para outra pasta)</extracomment>
        <translation>o disco está cheio (libere espaço, ou aponte IMPORTACALDRIN_JOURNAL_DIR para outra pasta)</translation>
    </message>
    <message>
        <source>the disk can only be read (point IMPORTACALDRIN_JOURNAL_DIR at a folder that can be written)</source>
        <extracomment>o disco só permite leitura (aponte IMPORTACALDRIN_JOURNAL_DIR para uma pasta gravável)</extracomment>
        <translation>o disco só permite leitura (aponte IMPORTACALDRIN_JOURNAL_DIR para uma pasta gravável)</translation>
    </message>
    <message>
        <source>the user may not write there (point IMPORTACALDRIN_JOURNAL_DIR at a folder of the user&apos;s own)</source>
        <extracomment>o usuário não pode gravar ali (aponte IMPORTACALDRIN_JOURNAL_DIR para uma pasta sua)</extracomment>
        <translation>o usuário não pode gravar ali (aponte IMPORTACALDRIN_JOURNAL_DIR para uma pasta sua)</translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message>
        <source>The session&apos;s journal</source>
        <extracomment>Diário da sessão</extracomment>
        <translation>Diário da sessão</translation>
    </message>
    <message>
        <source>File:</source>
        <extracomment>Arquivo:</extracomment>
        <translation>Arquivo:</translation>
    </message>
    <message>
        <source>Copy the path</source>
        <extracomment>Copiar o caminho</extracomment>
        <translation>Copiar o caminho</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Fechar</extracomment>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>The journal could not be read: %1</source>
        <extracomment>O diário não pôde ser lido: %1</extracomment>
        <translation>O diário não pôde ser lido: %1</translation>
    </message>
    <message>
        <source>(The start of the journal is left out here; the file keeps it all.)</source>
        <extracomment>(O começo do diário ficou de fora aqui; o arquivo guarda tudo.)</extracomment>
        <translation>(O começo do diário ficou de fora aqui; o arquivo guarda tudo.)</translation>
    </message>
</context>
<context>
    <name>KeyLookup</name>
    <message>
        <source>&apos;%1&apos; is not a valid key value for field &apos;%2&apos;</source>
        <extracomment>&apos;%1&apos; não é um valor de chave válido para o campo &apos;%2&apos;</extracomment>
        <translation>&apos;%1&apos; não é um valor de chave válido para o campo &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>ListingFile</name>
    <message>
        <source>The file &quot;%1&quot; could not be read: %2</source>
        <extracomment>Não foi possível ler o arquivo &quot;%1&quot;: %2</extracomment>
        <translation>Não foi possível ler o arquivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; has %2 MB, more than the %3 MB a saved listing can have; it was not read</source>
        <extracomment>O arquivo &quot;%1&quot; tem %2 MB, mais que os %3 MB que um relatório gravado pode ter; não foi lido</extracomment>
        <translation>O arquivo &quot;%1&quot; tem %2 MB, mais que os %3 MB que um relatório gravado pode ter; não foi lido</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a saved listing</source>
        <extracomment>&quot;%1&quot; é uma pasta, não um relatório gravado</extracomment>
        <translation>&quot;%1&quot; é uma pasta, não um relatório gravado</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a device, not a saved listing; nothing was read from it</source>
        <extracomment>&quot;%1&quot; é um dispositivo, não um relatório gravado; nada foi lido dele</extracomment>
        <translation>&quot;%1&quot; é um dispositivo, não um relatório gravado; nada foi lido dele</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a pipe (FIFO), not a saved listing; nothing was read from it</source>
        <extracomment>&quot;%1&quot; é um pipe (FIFO), não um relatório gravado; nada foi lido dele</extracomment>
        <translation>&quot;%1&quot; é um pipe (FIFO), não um relatório gravado; nada foi lido dele</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an ordinary file, so it cannot be a saved listing</source>
        <extracomment>&quot;%1&quot; não é um arquivo comum, e por isso não pode ser um relatório gravado</extracomment>
        <translation>&quot;%1&quot; não é um arquivo comum, e por isso não pode ser um relatório gravado</translation>
    </message>
</context>
<context>
    <name>Mail</name>
    <message>
        <source>no temporary folder could be made</source>
        <extracomment>não foi possível criar uma pasta temporária</extracomment>
        <translation>não foi possível criar uma pasta temporária</translation>
    </message>
    <message>
        <source>xdg-email could not be started: %1</source>
        <extracomment>o xdg-email não pôde ser iniciado: %1</extracomment>
        <translation>o xdg-email não pôde ser iniciado: %1</translation>
    </message>
    <message>
        <source>xdg-email did not answer</source>
        <extracomment>o xdg-email não respondeu</extracomment>
        <translation>o xdg-email não respondeu</translation>
    </message>
    <message>
        <source>xdg-email ended with status %1</source>
        <extracomment>o xdg-email terminou com o código %1</extracomment>
        <translation>o xdg-email terminou com o código %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>TRIAL RUN</source>
        <extracomment>SIMULAR</extracomment>
        <translation>SIMULAR</translation>
    </message>
    <message>
        <source>Save the choices as a migration file…</source>
        <extracomment>Salvar as escolhas como arquivo de migração…</extracomment>
        <translation>Salvar as escolhas como arquivo de migração…</translation>
    </message>
    <message>
        <source>Save the migration</source>
        <extracomment>Salvar a migração</extracomment>
        <translation>Salvar a migração</translation>
    </message>
    <message>
        <source>Migration files (*.txt);;All files (*)</source>
        <extracomment>Arquivos de migração (*.txt);;Todos os arquivos (*)</extracomment>
        <translation>Arquivos de migração (*.txt);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Does everything the button beside it would do, on temporary copies of the tables dropped at the end: the summary and the journal show what would be written, and the destination is left as it was.</source>
        <extracomment>Faz tudo o que o botão ao lado faria, em cópias temporárias das tabelas, descartadas no fim: o resumo e o diário mostram o que seria gravado, e o destino fica como estava.</extracomment>
        <translation>Faz tudo o que o botão ao lado faria, em cópias temporárias das tabelas, descartadas no fim: o resumo e o diário mostram o que seria gravado, e o destino fica como estava.</translation>
    </message>
</context>
<context>
    <name>MySQL</name>
    <message>
        <source>No memory for a MariaDB connection</source>
        <extracomment>Não há memória para uma conexão com o MariaDB.</extracomment>
        <translation>Não há memória para uma conexão com o MariaDB.</translation>
    </message>
    <message>
        <source>The server %1:%2 did not give the encrypted, verified connection that the setting MIROVA_TLS=required asks for: %3</source>
        <extracomment>O servidor %1:%2 não ofereceu a conexão cifrada e verificada que a configuração MIROVA_TLS=required exige: %3</extracomment>
        <translation>O servidor %1:%2 não ofereceu a conexão cifrada e verificada que a configuração MIROVA_TLS=required exige: %3</translation>
    </message>
    <message>
        <source>The server %1:%2 did not offer an encrypted connection, which the setting MIROVA_TLS=required asks for</source>
        <extracomment>O servidor %1:%2 não ofereceu conexão cifrada, que a configuração MIROVA_TLS=required exige.</extracomment>
        <translation>O servidor %1:%2 não ofereceu conexão cifrada, que a configuração MIROVA_TLS=required exige.</translation>
    </message>
    <message>
        <source>The columns of this statement&apos;s result changed since it was prepared (was its table altered?); run it again</source>
        <extracomment>As colunas do resultado deste comando mudaram desde que ele foi preparado (a tabela foi alterada?); execute-o de novo.</extracomment>
        <translation>As colunas do resultado deste comando mudaram desde que ele foi preparado (a tabela foi alterada?); execute-o de novo.</translation>
    </message>
    <message>
        <source>The statement has %1 parameters but %2 values</source>
        <extracomment>O comando tem %1 parâmetros, mas recebeu %2 valores.</extracomment>
        <translation>O comando tem %1 parâmetros, mas recebeu %2 valores.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 s: %2</source>
        <extracomment>O servidor não respondeu em %1 s: %2</extracomment>
        <translation>O servidor não respondeu em %1 s: %2</translation>
    </message>
    <message>
        <source>The server refused &quot;%1&quot;: %2</source>
        <extracomment>O servidor recusou &quot;%1&quot;: %2</extracomment>
        <translation>O servidor recusou &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The server did not report its session settings</source>
        <extracomment>O servidor não informou as configurações da sessão</extracomment>
        <translation>O servidor não informou as configurações da sessão</translation>
    </message>
    <message>
        <source>The server did not accept the strict checks this session needs (sql_mode is &apos;%1&apos;; wanted %2)</source>
        <extracomment>O servidor não aceitou as verificações estritas de que esta sessão precisa (sql_mode é &apos;%1&apos;; era preciso %2)</extracomment>
        <translation>O servidor não aceitou as verificações estritas de que esta sessão precisa (sql_mode é &apos;%1&apos;; era preciso %2)</translation>
    </message>
    <message>
        <source>The server did not accept SET NAMES %1 (%2 is &apos;%3&apos;): accented text would not arrive intact</source>
        <extracomment>O servidor não aceitou SET NAMES %1 (%2 é &apos;%3&apos;): o texto acentuado não chegaria intacto</extracomment>
        <translation>O servidor não aceitou SET NAMES %1 (%2 é &apos;%3&apos;): o texto acentuado não chegaria intacto</translation>
    </message>
    <message>
        <source>no %1</source>
        <extracomment>sem %1</extracomment>
        <translation>sem %1</translation>
    </message>
    <message>
        <source>The statement takes about %1 bytes, and the server takes at most %2 in one statement (max_allowed_packet): a value of this row is too large for it</source>
        <extracomment>O comando tem cerca de %1 bytes, e o servidor aceita no máximo %2 num comando (max_allowed_packet): um valor desta linha é grande demais para ele.</extracomment>
        <translation>O comando tem cerca de %1 bytes, e o servidor aceita no máximo %2 num comando (max_allowed_packet): um valor desta linha é grande demais para ele.</translation>
    </message>
    <message>
        <source>Session %1 of the server is still open %2 s after it was ended</source>
        <extracomment>A sessão %1 do servidor continua aberta %2 s depois de ser encerrada.</extracomment>
        <translation>A sessão %1 do servidor continua aberta %2 s depois de ser encerrada.</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>No e-mail program on this computer can take the message.</source>
        <extracomment>Nenhum programa de e-mail deste computador pode receber a mensagem.</extracomment>
        <translation>Nenhum programa de e-mail deste computador pode receber a mensagem.</translation>
    </message>
    <message>
        <source>The e-mail program did not take the message (%1).</source>
        <extracomment>O programa de e-mail não aceitou a mensagem (%1).</extracomment>
        <translation>O programa de e-mail não aceitou a mensagem (%1).</translation>
    </message>
    <message>
        <source>Save the listing as a PDF to attach it to a message yourself?</source>
        <extracomment>Deseja gravar o relatório em PDF para anexá-lo você mesmo a uma mensagem?</extracomment>
        <translation>Deseja gravar o relatório em PDF para anexá-lo você mesmo a uma mensagem?</translation>
    </message>
    <message>
        <source>Page width</source>
        <extracomment>Largura da página</extracomment>
        <translation>Largura da página</translation>
    </message>
    <message>
        <source>Whole page</source>
        <extracomment>Página inteira</extracomment>
        <translation>Página inteira</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>The printer &quot;%1&quot; is paused: the listing waits in its queue and prints once the printer is resumed</source>
        <extracomment>A impressora &quot;%1&quot; está pausada: o relatório ficou na fila dela e será impresso quando ela for retomada</extracomment>
        <translation>A impressora &quot;%1&quot; está pausada: o relatório ficou na fila dela e será impresso quando ela for retomada</translation>
    </message>
</context>
<context>
    <name>Query</name>
    <message>
        <source>Cannot perform this operation on an empty dataset</source>
        <extracomment>Não é possível fazer esta operação num conjunto de dados vazio</extracomment>
        <translation>Não é possível fazer esta operação num conjunto de dados vazio</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; is not a date field</source>
        <extracomment>O campo &apos;%1&apos; não é um campo de data</extracomment>
        <translation>O campo &apos;%1&apos; não é um campo de data</translation>
    </message>
    <message>
        <source>No SQL statement provided</source>
        <extracomment>Nenhum comando SQL foi dado</extracomment>
        <translation>Nenhum comando SQL foi dado</translation>
    </message>
    <message>
        <source>Cannot tell which table to update</source>
        <extracomment>Não se sabe qual tabela alterar</extracomment>
        <translation>Não se sabe qual tabela alterar</translation>
    </message>
    <message>
        <source>Dataset not in edit or insert mode</source>
        <extracomment>O conjunto de dados não está em modo de edição ou de inclusão</extracomment>
        <translation>O conjunto de dados não está em modo de edição ou de inclusão</translation>
    </message>
    <message>
        <source>No result to take the columns from</source>
        <extracomment>Não há resultado de onde tirar as colunas</extracomment>
        <translation>Não há resultado de onde tirar as colunas</translation>
    </message>
    <message>
        <source>Parameter &apos;%1&apos; not found</source>
        <extracomment>Parâmetro &apos;%1&apos; não encontrado</extracomment>
        <translation>Parâmetro &apos;%1&apos; não encontrado</translation>
    </message>
</context>
<context>
    <name>RowWriter</name>
    <message>
        <source>Cannot update: more than one row of %1 has this key; nothing was written</source>
        <extracomment>Não foi possível alterar: mais de uma linha de %1 tem esta chave; nada foi gravado</extracomment>
        <translation>Não foi possível alterar: mais de uma linha de %1 tem esta chave; nada foi gravado</translation>
    </message>
    <message>
        <source>Cannot delete: more than one row of %1 has this key; nothing was deleted</source>
        <extracomment>Não foi possível excluir: mais de uma linha de %1 tem esta chave; nada foi excluído</extracomment>
        <translation>Não foi possível excluir: mais de uma linha de %1 tem esta chave; nada foi excluído</translation>
    </message>
    <message>
        <source>Cannot update: the row was changed in %1 since it was read, so nothing was written</source>
        <extracomment>Não foi possível alterar: a linha foi modificada em %1 depois de lida, por isso nada foi gravado</extracomment>
        <translation>Não foi possível alterar: a linha foi modificada em %1 depois de lida, por isso nada foi gravado</translation>
    </message>
    <message>
        <source>Cannot delete: the row was changed in %1 since it was read, so nothing was deleted</source>
        <extracomment>Não foi possível excluir: a linha foi modificada em %1 depois de lida, por isso nada foi excluído</extracomment>
        <translation>Não foi possível excluir: a linha foi modificada em %1 depois de lida, por isso nada foi excluído</translation>
    </message>
    <message>
        <source>Cannot update: the row is no longer in %1</source>
        <extracomment>Não foi possível alterar: a linha não está mais em %1</extracomment>
        <translation>Não foi possível alterar: a linha não está mais em %1</translation>
    </message>
    <message>
        <source>Cannot delete: the row is no longer in %1</source>
        <extracomment>Não foi possível excluir: a linha não está mais em %1</extracomment>
        <translation>Não foi possível excluir: a linha não está mais em %1</translation>
    </message>
    <message>
        <source>Cannot tell which row of %1 to change</source>
        <extracomment>Não é possível saber qual linha de %1 alterar</extracomment>
        <translation>Não é possível saber qual linha de %1 alterar</translation>
    </message>
    <message>
        <source>A new row needs at least one value</source>
        <extracomment>Uma linha nova precisa de pelo menos um valor</extracomment>
        <translation>Uma linha nova precisa de pelo menos um valor</translation>
    </message>
</context>
<context>
    <name>RunGauge</name>
    <message>
        <source>TRIAL %1</source>
        <extracomment>SIMULAÇÃO %1</extracomment>
        <translation>SIMULAÇÃO %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The folder of %1 could not be created</source>
        <extracomment>Não foi possível criar a pasta de %1.</extracomment>
        <translation>Não foi possível criar a pasta de %1.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1</source>
        <extracomment>Não foi possível gravar as configurações em %1.</extracomment>
        <translation>Não foi possível gravar as configurações em %1.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Options of the connection %1</source>
        <extracomment>Opções da conexão %1</extracomment>
        <translation>Opções da conexão %1</translation>
    </message>
    <message>
        <source>Settings file: %1, section [%2].</source>
        <extracomment>Arquivo de configurações: %1, seção [%2].</extracomment>
        <translation>Arquivo de configurações: %1, seção [%2].</translation>
    </message>
    <message>
        <source>Settings file: %1 (not there yet: the defaults apply).</source>
        <extracomment>Arquivo de configurações: %1 (ainda não existe: valem os valores padrão).</extracomment>
        <translation>Arquivo de configurações: %1 (ainda não existe: valem os valores padrão).</translation>
    </message>
    <message>
        <source>The environment variable %1 takes precedence over this value.</source>
        <extracomment>A variável de ambiente %1 prevalece sobre este valor.</extracomment>
        <translation>A variável de ambiente %1 prevalece sobre este valor.</translation>
    </message>
    <message>
        <source>Keep the password in the settings file</source>
        <extracomment>Guardar a senha no arquivo de configurações</extracomment>
        <translation>Guardar a senha no arquivo de configurações</translation>
    </message>
    <message>
        <source>Test the connection</source>
        <extracomment>Testar conexão</extracomment>
        <translation>Testar conexão</translation>
    </message>
    <message>
        <source>Connected: %1 on the server %2, port %3.</source>
        <extracomment>Conexão bem-sucedida: %1 no servidor %2, porta %3.</extracomment>
        <translation>Conexão bem-sucedida: %1 no servidor %2, porta %3.</translation>
    </message>
    <message>
        <source>enabled when possible</source>
        <extracomment>ativada quando possível</extracomment>
        <translation>ativada quando possível</translation>
    </message>
    <message>
        <source>required</source>
        <extracomment>exigida</extracomment>
        <translation>exigida</translation>
    </message>
    <message>
        <source>disabled</source>
        <extracomment>desativada</extracomment>
        <translation>desativada</translation>
    </message>
    <message>
        <source>variable %1</source>
        <extracomment>variável %1</extracomment>
        <translation>variável %1</translation>
    </message>
    <message>
        <source>settings file</source>
        <extracomment>arquivo de configurações</extracomment>
        <translation>arquivo de configurações</translation>
    </message>
    <message>
        <source>default</source>
        <extracomment>padrão</extracomment>
        <translation>padrão</translation>
    </message>
    <message>
        <source>empty</source>
        <extracomment>vazia</extracomment>
        <translation>vazia</translation>
    </message>
    <message>
        <source>hidden</source>
        <extracomment>oculta</extracomment>
        <translation>oculta</translation>
    </message>
    <message>
        <source>none: the system&apos;s authorities</source>
        <extracomment>nenhuma: as autoridades do sistema</extracomment>
        <translation>nenhuma: as autoridades do sistema</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>User, password, port, timeouts and encryption of this connection, and a test</source>
        <extracomment>Usuário, senha, porta, tempos de espera e criptografia desta conexão, e um teste</extracomment>
        <translation>Usuário, senha, porta, tempos de espera e criptografia desta conexão, e um teste</translation>
    </message>
</context>
<context>
    <name>StopSignals</name>
    <message>
        <source>signal %1</source>
        <extracomment>o sinal %1</extracomment>
        <translation>o sinal %1</translation>
    </message>
    <message>
        <source>ImportaCaldrin: ended by %1; connections closed.</source>
        <extracomment>ImportaCaldrin: encerrado por %1; conexões fechadas.</extracomment>
        <translation>ImportaCaldrin: encerrado por %1; conexões fechadas.</translation>
    </message>
    <message>
        <source>the running trial stopped between two rows and was undone (nothing of it stays written)</source>
        <extracomment>a simulação em andamento parou entre duas linhas e foi desfeita (nada dela fica gravado)</extracomment>
        <translation>a simulação em andamento parou entre duas linhas e foi desfeita (nada dela fica gravado)</translation>
    </message>
    <message>
        <source>the running comparison stopped between two rows (it writes nothing)</source>
        <extracomment>a comparação em andamento parou entre duas linhas (ela não grava nada)</extracomment>
        <translation>a comparação em andamento parou entre duas linhas (ela não grava nada)</translation>
    </message>
    <message>
        <source>the running comparison stopped between two rows (what it already wrote stays written)</source>
        <extracomment>a comparação em andamento parou entre duas linhas (o que ela já gravou fica gravado)</extracomment>
        <translation>a comparação em andamento parou entre duas linhas (o que ela já gravou fica gravado)</translation>
    </message>
    <message>
        <source>the running import stopped between two rows (those already written stay written)</source>
        <extracomment>a importação em andamento parou entre duas linhas (as já gravadas ficam gravadas)</extracomment>
        <translation>a importação em andamento parou entre duas linhas (as já gravadas ficam gravadas)</translation>
    </message>
    <message>
        <source>the running action stopped</source>
        <extracomment>a ação em andamento parou</extracomment>
        <translation>a ação em andamento parou</translation>
    </message>
    <message>
        <source>ImportaCaldrin: ended by %1; %2; connections closed.</source>
        <extracomment>ImportaCaldrin: encerrado por %1; %2; conexões fechadas.</extracomment>
        <translation>ImportaCaldrin: encerrado por %1; %2; conexões fechadas.</translation>
    </message>
</context>
<context>
    <name>SummaryView</name>
    <message>
        <source>TRIAL</source>
        <extracomment>SIMULAÇÃO</extracomment>
        <translation>SIMULAÇÃO</translation>
    </message>
    <message>
        <source>Stopped by an error (see the box and the journal).</source>
        <extracomment>Parou com erro (veja a caixa e o diário).</extracomment>
        <translation>Parou com erro (veja a caixa e o diário).</translation>
    </message>
    <message>
        <source>Stopped between two rows.</source>
        <extracomment>Interrompida entre duas linhas.</extracomment>
        <translation>Interrompida entre duas linhas.</translation>
    </message>
    <message>
        <source>Open the journal</source>
        <extracomment>Abrir o diário</extracomment>
        <translation>Abrir o diário</translation>
    </message>
</context>
<context>
    <name>TextForms</name>
    <message>
        <source>&apos;%1&apos; has more than %2 decimal places, which field &apos;%3&apos; cannot keep; type it with %2 at most</source>
        <extracomment>&apos;%1&apos; tem mais de %2 casas decimais, que o campo &apos;%3&apos; não guarda; digite-o com %2 no máximo</extracomment>
        <translation>&apos;%1&apos; tem mais de %2 casas decimais, que o campo &apos;%3&apos; não guarda; digite-o com %2 no máximo</translation>
    </message>
</context>
<context>
    <name>TrialCopies</name>
    <message>
        <source>Table %1 is not in the destination database</source>
        <extracomment>A tabela %1 não está no banco de destino.</extracomment>
        <translation>A tabela %1 não está no banco de destino.</translation>
    </message>
    <message>
        <source>The trial did not start: it writes a temporary copy of table %1, and the server did not let it be made (the user needs the CREATE TEMPORARY TABLES privilege). Nothing was written.</source>
        <extracomment>A simulação não começou: ela grava numa cópia temporária da tabela %1, e o servidor não deixou fazê-la (o usuário precisa do privilégio CREATE TEMPORARY TABLES). Nada foi gravado.</extracomment>
        <translation>A simulação não começou: ela grava numa cópia temporária da tabela %1, e o servidor não deixou fazê-la (o usuário precisa do privilégio CREATE TEMPORARY TABLES). Nada foi gravado.</translation>
    </message>
</context>
<context>
    <name>UpperStrip</name>
    <message>
        <source>TRIAL</source>
        <extracomment>SIMULAÇÃO</extracomment>
        <translation>SIMULAÇÃO</translation>
    </message>
</context>
<context>
    <name>WaitPanel</name>
    <message>
        <source>Stop</source>
        <extracomment>Parar</extracomment>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Waiting for the server %1 to answer for %2 s…</source>
        <extracomment>Aguardando a resposta do servidor %1 há %2 s…</extracomment>
        <translation>Aguardando a resposta do servidor %1 há %2 s…</translation>
    </message>
</context>
<context>
    <name>actions::Migration</name>
    <message>
        <source>%1: &quot;%2&quot; is not an action; the actions are %3, or all for every one in the safe order of work.</source>
        <extracomment>%1: &quot;%2&quot; não é uma ação; as ações são %3, ou all para todas na ordem segura de trabalho.</extracomment>
        <translation>%1: &quot;%2&quot; não é uma ação; as ações são %3, ou all para todas na ordem segura de trabalho.</translation>
    </message>
    <message>
        <source>%1: a password never goes on the command line or into a migration file; put it in the settings file or in ZELVAN_PASSWORD and MIROVA_PASSWORD.</source>
        <extracomment>%1: uma senha nunca vai na linha de comando nem num arquivo de migração; ponha-a no arquivo de configurações ou em ZELVAN_PASSWORD e MIROVA_PASSWORD.</extracomment>
        <translation>%1: uma senha nunca vai na linha de comando nem num arquivo de migração; ponha-a no arquivo de configurações ou em ZELVAN_PASSWORD e MIROVA_PASSWORD.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not an order; write a column of the products&apos; table and, if you like, ASC or DESC (for example &quot;descricao DESC&quot;).</source>
        <extracomment>%1: &quot;%2&quot; não é uma ordem; escreva uma coluna da tabela de produtos e, se quiser, ASC ou DESC (por exemplo &quot;descricao DESC&quot;).</extracomment>
        <translation>%1: &quot;%2&quot; não é uma ordem; escreva uma coluna da tabela de produtos e, se quiser, ASC ou DESC (por exemplo &quot;descricao DESC&quot;).</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is neither yes nor no.</source>
        <extracomment>%1: &quot;%2&quot; não é yes nem no.</extracomment>
        <translation>%1: &quot;%2&quot; não é yes nem no.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a migration setting; the settings are %2.</source>
        <extracomment>&quot;%1&quot; não é uma configuração de migração; as configurações são %2.</extracomment>
        <translation>&quot;%1&quot; não é uma configuração de migração; as configurações são %2.</translation>
    </message>
    <message>
        <source>No action to run: say which with runs (for example --runs all).</source>
        <extracomment>Nenhuma ação a executar: diga quais com runs (por exemplo --runs all).</extracomment>
        <translation>Nenhuma ação a executar: diga quais com runs (por exemplo --runs all).</translation>
    </message>
    <message>
        <source>empty: %1 is not an import among the actions to run (%2); only the table of an import that runs can be emptied first.</source>
        <extracomment>empty: %1 não é uma importação entre as ações a executar (%2); só a tabela de uma importação que vai ser executada pode ser esvaziada antes.</extracomment>
        <translation>empty: %1 não é uma importação entre as ações a executar (%2); só a tabela de uma importação que vai ser executada pode ser esvaziada antes.</translation>
    </message>
    <message>
        <source>The migration file %1 could not be read: %2</source>
        <extracomment>Não foi possível ler o arquivo de migração %1: %2</extracomment>
        <translation>Não foi possível ler o arquivo de migração %1: %2</translation>
    </message>
    <message>
        <source>the line is not &quot;name = value&quot;</source>
        <extracomment>a linha não é &quot;nome = valor&quot;</extracomment>
        <translation>a linha não é &quot;nome = valor&quot;</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <extracomment>%1, linha %2: %3</extracomment>
        <translation>%1, linha %2: %3</translation>
    </message>
    <message>
        <source># An ImportaCaldrin migration: ImportaCaldrin run --file THIS_FILE repeats it.</source>
        <extracomment># Uma migração do ImportaCaldrin: ImportaCaldrin run --file ESTE_ARQUIVO a repete.</extracomment>
        <translation># Uma migração do ImportaCaldrin: ImportaCaldrin run --file ESTE_ARQUIVO a repete.</translation>
    </message>
    <message>
        <source># The passwords stay in the settings file or the environment, never here.</source>
        <extracomment># As senhas ficam no arquivo de configurações ou no ambiente, nunca aqui.</extracomment>
        <translation># As senhas ficam no arquivo de configurações ou no ambiente, nunca aqui.</translation>
    </message>
    <message>
        <source>The migration file %1 could not be written: %2</source>
        <extracomment>Não foi possível gravar o arquivo de migração %1: %2</extracomment>
        <translation>Não foi possível gravar o arquivo de migração %1: %2</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number of rows from 1 to %3 (1 writes row by row, each row committed on its own).</source>
        <extracomment>%1: &quot;%2&quot; não é um número de linhas de 1 a %3 (1 grava linha a linha, cada uma efetivada sozinha).</extracomment>
        <translation>%1: &quot;%2&quot; não é um número de linhas de 1 a %3 (1 grava linha a linha, cada uma efetivada sozinha).</translation>
    </message>
    <message>
        <source># batch-size empty: the settings file&apos;s or MIROVA_BATCH_SIZE&apos;s.</source>
        <extracomment># batch-size vazio: o do arquivo de configurações ou de MIROVA_BATCH_SIZE.</extracomment>
        <translation># batch-size vazio: o do arquivo de configurações ou de MIROVA_BATCH_SIZE.</translation>
    </message>
    <message>
        <source>%1: the order is %2 characters long; a column of the products&apos; table and ASC or DESC fit in %3.</source>
        <extracomment>%1: a ordem tem %2 caracteres; uma coluna da tabela de produtos e ASC ou DESC cabem em %3.</extracomment>
        <translation>%1: a ordem tem %2 caracteres; uma coluna da tabela de produtos e ASC ou DESC cabem em %3.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a migration file</source>
        <extracomment>%1 é uma pasta, não um arquivo de migração</extracomment>
        <translation>%1 é uma pasta, não um arquivo de migração</translation>
    </message>
    <message>
        <source>%1 is a device, not a migration file; nothing was read from it</source>
        <extracomment>%1 é um dispositivo, não um arquivo de migração; nada foi lido dele</extracomment>
        <translation>%1 é um dispositivo, não um arquivo de migração; nada foi lido dele</translation>
    </message>
    <message>
        <source>%1 is a pipe (FIFO), not a migration file; nothing was read from it</source>
        <extracomment>%1 é um pipe (FIFO), não um arquivo de migração; nada foi lido dele</extracomment>
        <translation>%1 é um pipe (FIFO), não um arquivo de migração; nada foi lido dele</translation>
    </message>
    <message>
        <source>The migration file %1 has more than %2 KB; a migration file is a few short lines, and this one was not read</source>
        <extracomment>O arquivo de migração %1 tem mais de %2 KB; um arquivo de migração tem poucas linhas curtas, e este não foi lido</extracomment>
        <translation>O arquivo de migração %1 tem mais de %2 KB; um arquivo de migração tem poucas linhas curtas, e este não foi lido</translation>
    </message>
    <message>
        <source>%1 is not an ordinary file, so it cannot be a migration file</source>
        <extracomment>%1 não é um arquivo comum, e por isso não pode ser um arquivo de migração</extracomment>
        <translation>%1 não é um arquivo comum, e por isso não pode ser um arquivo de migração</translation>
    </message>
    <message>
        <source>the line holds the byte 0x%1 (at position %2), which text cannot hold</source>
        <extracomment>a linha tem o byte 0x%1 (na posição %2), que um texto não pode ter</extracomment>
        <translation>a linha tem o byte 0x%1 (na posição %2), que um texto não pode ter</translation>
    </message>
    <message>
        <source>the line is not UTF-8 text (save the file as UTF-8)</source>
        <extracomment>a linha não é texto UTF-8 (salve o arquivo como UTF-8)</extracomment>
        <translation>a linha não é texto UTF-8 (salve o arquivo como UTF-8)</translation>
    </message>
    <message>
        <source>%1 is given again (line %2 gives it already); each setting goes in once</source>
        <extracomment>%1 aparece de novo (a linha %2 já o dá); cada configuração vai uma vez só</extracomment>
        <translation>%1 aparece de novo (a linha %2 já o dá); cada configuração vai uma vez só</translation>
    </message>
</context>
<context>
    <name>console::ListFile</name>
    <message>
        <source>The list could not be written to %1: %2</source>
        <extracomment>Não foi possível gravar a lista em %1: %2</extracomment>
        <translation>Não foi possível gravar a lista em %1: %2</translation>
    </message>
</context>
<context>
    <name>console::PlacedFile</name>
    <message>
        <source>%1 is a symbolic link; the lists are not written through a link (remove it or name another folder)</source>
        <extracomment>%1 é um link simbólico; as listas não são gravadas através de um link (apague-o ou escolha outra pasta)</extracomment>
        <translation>%1 é um link simbólico; as listas não são gravadas através de um link (apague-o ou escolha outra pasta)</translation>
    </message>
    <message>
        <source>%1 exists and is not an ordinary file; the list cannot take its place</source>
        <extracomment>%1 já existe e não é um arquivo comum; a lista não pode tomar o seu lugar</extracomment>
        <translation>%1 já existe e não é um arquivo comum; a lista não pode tomar o seu lugar</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <extracomment>a pasta %1 não existe</extracomment>
        <translation>a pasta %1 não existe</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written: %2</source>
        <extracomment>não é possível gravar na pasta %1: %2</extracomment>
        <translation>não é possível gravar na pasta %1: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <extracomment>Não foi possível gravar %1: %2</extracomment>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>console::Progress</name>
    <message>
        <source>%1 rows/s</source>
        <extracomment>%1 linhas/s</extracomment>
        <translation>%1 linhas/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>faltam %1</extracomment>
        <translation>faltam %1</translation>
    </message>
</context>
<context>
    <name>console::RunCommand</name>
    <message>
        <source>ImportaCaldrin run: %1 (see ImportaCaldrin --help)</source>
        <extracomment>ImportaCaldrin run: %1 (veja ImportaCaldrin --help)</extracomment>
        <translation>ImportaCaldrin run: %1 (veja ImportaCaldrin --help)</translation>
    </message>
    <message>
        <source>argument not recognised: %1</source>
        <extracomment>argumento não reconhecido: %1</extracomment>
        <translation>argumento não reconhecido: %1</translation>
    </message>
    <message>
        <source>the value of %1 is missing</source>
        <extracomment>falta o valor de %1</extracomment>
        <translation>falta o valor de %1</translation>
    </message>
    <message>
        <source>--%1 takes no value</source>
        <extracomment>--%1 não leva valor</extracomment>
        <translation>--%1 não leva valor</translation>
    </message>
    <message>
        <source>--pdf writes the listings beside the lists: name the folder with --lists</source>
        <extracomment>--pdf grava as listagens ao lado das listas: diga a pasta com --lists</extracomment>
        <translation>--pdf grava as listagens ao lado das listas: diga a pasta com --lists</translation>
    </message>
    <message>
        <source>%1: phones</source>
        <extracomment>%1: telefones</extracomment>
        <translation>%1: telefones</translation>
    </message>
    <message>
        <source>Journal: %1</source>
        <extracomment>Diário: %1</extracomment>
        <translation>Diário: %1</translation>
    </message>
    <message>
        <source>option not recognised: %1</source>
        <extracomment>opção não reconhecida: %1</extracomment>
        <translation>opção não reconhecida: %1</translation>
    </message>
    <message>
        <source>neither database is named: give --zelvan-database and --mirova-database (or zelvan-database and mirova-database in the migration file)</source>
        <extracomment>nenhum dos dois bancos foi nomeado: dê --zelvan-database e --mirova-database (ou zelvan-database e mirova-database no arquivo de migração)</extracomment>
        <translation>nenhum dos dois bancos foi nomeado: dê --zelvan-database e --mirova-database (ou zelvan-database e mirova-database no arquivo de migração)</translation>
    </message>
    <message>
        <source>the Zelvan database is not named: give --zelvan-database (or zelvan-database in the migration file)</source>
        <extracomment>o banco do Zelvan não foi nomeado: dê --zelvan-database (ou zelvan-database no arquivo de migração)</extracomment>
        <translation>o banco do Zelvan não foi nomeado: dê --zelvan-database (ou zelvan-database no arquivo de migração)</translation>
    </message>
    <message>
        <source>the Mirova database is not named: give --mirova-database (or mirova-database in the migration file)</source>
        <extracomment>o banco do Mirova não foi nomeado: dê --mirova-database (ou mirova-database no arquivo de migração)</extracomment>
        <translation>o banco do Mirova não foi nomeado: dê --mirova-database (ou mirova-database no arquivo de migração)</translation>
    </message>
    <message>
        <source>--%1 is given more than once; give each option once</source>
        <extracomment>--%1 aparece mais de uma vez; dê cada opção uma vez só</extracomment>
        <translation>--%1 aparece mais de uma vez; dê cada opção uma vez só</translation>
    </message>
    <message>
        <source>ImportaCaldrin %1: from Zelvan (server %2, port %3, database %4) to Mirova (server %5, port %6, database %7)</source>
        <extracomment>ImportaCaldrin %1: de Zelvan (servidor %2, porta %3, banco %4) para Mirova (servidor %5, porta %6, banco %7)</extracomment>
        <translation>ImportaCaldrin %1: de Zelvan (servidor %2, porta %3, banco %4) para Mirova (servidor %5, porta %6, banco %7)</translation>
    </message>
    <message>
        <source>%1 (server %2, port %3)</source>
        <extracomment>%1 (servidor %2, porta %3)</extracomment>
        <translation>%1 (servidor %2, porta %3)</translation>
    </message>
    <message>
        <source>product-order: the products&apos; table (%1) has no column &quot;%2&quot;; its columns are %3</source>
        <extracomment>product-order: a tabela de produtos (%1) não tem a coluna &quot;%2&quot;; as colunas dela são %3</extracomment>
        <translation>product-order: a tabela de produtos (%1) não tem a coluna &quot;%2&quot;; as colunas dela são %3</translation>
    </message>
    <message>
        <source>the summary could not be written to standard output: %1</source>
        <extracomment>o resumo não pôde ser gravado na saída padrão: %1</extracomment>
        <translation>o resumo não pôde ser gravado na saída padrão: %1</translation>
    </message>
    <message>
        <source>; a trial: on copies of the tables, dropped at the end</source>
        <extracomment>; simulação: em cópias das tabelas, descartadas no fim</extracomment>
        <translation>; simulação: em cópias das tabelas, descartadas no fim</translation>
    </message>
</context>
<context>
    <name>console::WaitLine</name>
    <message>
        <source>The wait for the server %1 ended after %2 s.</source>
        <extracomment>A espera pelo servidor %1 terminou após %2 s.</extracomment>
        <translation>A espera pelo servidor %1 terminou após %2 s.</translation>
    </message>
</context>
<context>
    <name>db::ErrorText</name>
    <message>
        <source>%1 (server %2, port %3, database %4)</source>
        <extracomment>%1 (servidor %2, porta %3, banco %4)</extracomment>
        <translation>%1 (servidor %2, porta %3, banco %4)</translation>
    </message>
    <message>
        <source>, at %1</source>
        <extracomment>, na %1</extracomment>
        <translation>, na %1</translation>
    </message>
    <message>
        <source>the table</source>
        <extracomment>a tabela</extracomment>
        <translation>a tabela</translation>
    </message>
    <message>
        <source>The row to change%1 is no longer in %2, or its key meets more than one row: connect again to read the rows as they are now and check the row before repeating</source>
        <extracomment>A linha a alterar%1 não está mais em %2, ou a chave dela encontra mais de uma linha: conecte de novo para ler as linhas como estão agora e confira a linha antes de repetir</extracomment>
        <translation>A linha a alterar%1 não está mais em %2, ou a chave dela encontra mais de uma linha: conecte de novo para ler as linhas como estão agora e confira a linha antes de repetir</translation>
    </message>
    <message>
        <source>This table has no primary key, so its rows cannot be changed here; change them in the source system or give the table a primary key</source>
        <extracomment>Esta tabela não tem chave primária, por isso suas linhas não podem ser alteradas aqui; altere-as no sistema de origem ou dê uma chave primária à tabela</extracomment>
        <translation>Esta tabela não tem chave primária, por isso suas linhas não podem ser alteradas aqui; altere-as no sistema de origem ou dê uma chave primária à tabela</translation>
    </message>
    <message>
        <source>row %1, key &apos;%2&apos;</source>
        <extracomment>linha %1, chave &apos;%2&apos;</extracomment>
        <translation>linha %1, chave &apos;%2&apos;</translation>
    </message>
    <message>
        <source>row %1</source>
        <extracomment>linha %1</extracomment>
        <translation>linha %1</translation>
    </message>
    <message>
        <source>user or password refused</source>
        <extracomment>usuário ou senha recusados</extracomment>
        <translation>usuário ou senha recusados</translation>
    </message>
    <message>
        <source>server not reachable</source>
        <extracomment>servidor inalcançável</extracomment>
        <translation>servidor inalcançável</translation>
    </message>
    <message>
        <source>not found</source>
        <extracomment>não encontrado</extracomment>
        <translation>não encontrado</translation>
    </message>
    <message>
        <source>link lost</source>
        <extracomment>ligação perdida</extracomment>
        <translation>ligação perdida</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <extracomment>sem resposta no tempo</extracomment>
        <translation>sem resposta no tempo</translation>
    </message>
    <message>
        <source>value refused</source>
        <extracomment>valor recusado</extracomment>
        <translation>valor recusado</translation>
    </message>
    <message>
        <source>row gone or ambiguous</source>
        <extracomment>linha sumida ou ambígua</extracomment>
        <translation>linha sumida ou ambígua</translation>
    </message>
    <message>
        <source>table without a key</source>
        <extracomment>tabela sem chave</extracomment>
        <translation>tabela sem chave</translation>
    </message>
    <message>
        <source>setting invalid</source>
        <extracomment>configuração inválida</extracomment>
        <translation>configuração inválida</translation>
    </message>
    <message>
        <source>other</source>
        <extracomment>outro</extracomment>
        <translation>outro</translation>
    </message>
    <message>
        <source>Connection: %1 (%2), server %3, port %4, database %5, user %6</source>
        <extracomment>Conexão: %1 (%2), servidor %3, porta %4, banco %5, usuário %6</extracomment>
        <translation>Conexão: %1 (%2), servidor %3, porta %4, banco %5, usuário %6</translation>
    </message>
    <message>
        <source>Connection: %1</source>
        <extracomment>Conexão: %1</extracomment>
        <translation>Conexão: %1</translation>
    </message>
    <message>
        <source>Where: %1</source>
        <extracomment>Onde: %1</extracomment>
        <translation>Onde: %1</translation>
    </message>
    <message>
        <source>Error text: %1</source>
        <extracomment>Texto do erro: %1</extracomment>
        <translation>Texto do erro: %1</translation>
    </message>
    <message>
        <source>Statement: %1</source>
        <extracomment>Instrução: %1</extracomment>
        <translation>Instrução: %1</translation>
    </message>
    <message>
        <source>Kind: %1</source>
        <extracomment>Tipo: %1</extracomment>
        <translation>Tipo: %1</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <extracomment>Configurações: %1</extracomment>
        <translation>Configurações: %1</translation>
    </message>
    <message>
        <source>Cause: %1</source>
        <extracomment>Causa: %1</extracomment>
        <translation>Causa: %1</translation>
    </message>
    <message>
        <source>%1: %2. See the rows as they are now (Esc on the line being changed reads them again) and check the row before repeating</source>
        <extracomment>%1: %2. Veja as linhas como estão agora (Esc na linha em edição as lê de novo) e confira a linha antes de repetir</extracomment>
        <translation>%1: %2. Veja as linhas como estão agora (Esc na linha em edição as lê de novo) e confira a linha antes de repetir</translation>
    </message>
    <message>
        <source>key already there</source>
        <extracomment>chave já existente</extracomment>
        <translation>chave já existente</translation>
    </message>
    <message>
        <source>rows held by another session</source>
        <extracomment>linhas presas por outra sessão</extracomment>
        <translation>linhas presas por outra sessão</translation>
    </message>
    <message>
        <source>statement too large</source>
        <extracomment>comando grande demais</extracomment>
        <translation>comando grande demais</translation>
    </message>
    <message>
        <source>%1 (server %2, port %3)</source>
        <extracomment>%1 (servidor %2, porta %3)</extracomment>
        <translation>%1 (servidor %2, porta %3)</translation>
    </message>
    <message>
        <source>User</source>
        <extracomment>Usuário</extracomment>
        <translation>Usuário</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Senha</extracomment>
        <translation>Senha</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Porta</extracomment>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Wait to log in (s)</source>
        <extracomment>Espera para conectar (s)</extracomment>
        <translation>Espera para conectar (s)</translation>
    </message>
    <message>
        <source>Wait for reading (s)</source>
        <extracomment>Espera por leitura (s)</extracomment>
        <translation>Espera por leitura (s)</translation>
    </message>
    <message>
        <source>Wait for writing (s)</source>
        <extracomment>Espera por gravação (s)</extracomment>
        <translation>Espera por gravação (s)</translation>
    </message>
    <message>
        <source>Code page of text without a charset</source>
        <extracomment>Página de código do texto sem charset</extracomment>
        <translation>Página de código do texto sem charset</translation>
    </message>
    <message>
        <source>Encryption of the link</source>
        <extracomment>Criptografia da ligação</extracomment>
        <translation>Criptografia da ligação</translation>
    </message>
    <message>
        <source>TLS (encryption of the link)</source>
        <extracomment>TLS (criptografia da ligação)</extracomment>
        <translation>TLS (criptografia da ligação)</translation>
    </message>
    <message>
        <source>Certificate authority (PEM file)</source>
        <extracomment>Autoridade do certificado (arquivo PEM)</extracomment>
        <translation>Autoridade do certificado (arquivo PEM)</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>%1 e %2</extracomment>
        <translation>%1 e %2</translation>
    </message>
    <message>
        <source>--%1-server (or %1-server in the migration file)</source>
        <extracomment>--%1-server (ou %1-server no arquivo de migração)</extracomment>
        <translation>--%1-server (ou %1-server no arquivo de migração)</translation>
    </message>
    <message>
        <source>ENDEREÇO SERVIDOR in %1, on the CONFIGURAÇÕES tab (this test uses what is there)</source>
        <extracomment>ENDEREÇO SERVIDOR em %1, na aba CONFIGURAÇÕES (este teste usa o que está lá)</extracomment>
        <translation>ENDEREÇO SERVIDOR em %1, na aba CONFIGURAÇÕES (este teste usa o que está lá)</translation>
    </message>
    <message>
        <source>ENDEREÇO SERVIDOR in %1, on the CONFIGURAÇÕES tab</source>
        <extracomment>ENDEREÇO SERVIDOR em %1, na aba CONFIGURAÇÕES</extracomment>
        <translation>ENDEREÇO SERVIDOR em %1, na aba CONFIGURAÇÕES</translation>
    </message>
    <message>
        <source>--%1-database (or %1-database in the migration file)</source>
        <extracomment>--%1-database (ou %1-database no arquivo de migração)</extracomment>
        <translation>--%1-database (ou %1-database no arquivo de migração)</translation>
    </message>
    <message>
        <source>BANCO DE DADOS in %1, on the CONFIGURAÇÕES tab (this test uses what is there)</source>
        <extracomment>BANCO DE DADOS em %1, na aba CONFIGURAÇÕES (este teste usa o que está lá)</extracomment>
        <translation>BANCO DE DADOS em %1, na aba CONFIGURAÇÕES (este teste usa o que está lá)</translation>
    </message>
    <message>
        <source>BANCO DE DADOS in %1, on the CONFIGURAÇÕES tab</source>
        <extracomment>BANCO DE DADOS em %1, na aba CONFIGURAÇÕES</extracomment>
        <translation>BANCO DE DADOS em %1, na aba CONFIGURAÇÕES</translation>
    </message>
    <message>
        <source>%1, or %2</source>
        <extracomment>%1, ou %2</extracomment>
        <translation>%1, ou %2</translation>
    </message>
    <message>
        <source>from the environment variable %1</source>
        <extracomment>da variável de ambiente %1</extracomment>
        <translation>da variável de ambiente %1</translation>
    </message>
    <message>
        <source>from the command line</source>
        <extracomment>da linha de comando</extracomment>
        <translation>da linha de comando</translation>
    </message>
    <message>
        <source>typed above</source>
        <extracomment>digitado acima</extracomment>
        <translation>digitado acima</translation>
    </message>
    <message>
        <source>from the settings file %1</source>
        <extracomment>do arquivo de configurações %1</extracomment>
        <translation>do arquivo de configurações %1</translation>
    </message>
    <message>
        <source>the default, as there is no settings file %1</source>
        <extracomment>valor padrão, pois não há arquivo de configurações %1</extracomment>
        <translation>valor padrão, pois não há arquivo de configurações %1</translation>
    </message>
    <message>
        <source>the default, as the settings file %1 does not set it</source>
        <extracomment>valor padrão, pois o arquivo de configurações %1 não o define</extracomment>
        <translation>valor padrão, pois o arquivo de configurações %1 não o define</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1: %2</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>run the command again</source>
        <extracomment>rode o comando de novo</extracomment>
        <translation>rode o comando de novo</translation>
    </message>
    <message>
        <source>run the trial again</source>
        <extracomment>repita a simulação</extracomment>
        <translation>repita a simulação</translation>
    </message>
    <message>
        <source>run the import again</source>
        <extracomment>repita a importação</extracomment>
        <translation>repita a importação</translation>
    </message>
    <message>
        <source>run the comparison again</source>
        <extracomment>repita a comparação</extracomment>
        <translation>repita a comparação</translation>
    </message>
    <message>
        <source>repeat the action</source>
        <extracomment>repita a ação</extracomment>
        <translation>repita a ação</translation>
    </message>
    <message>
        <source>correct it in Zelvan and %1</source>
        <extracomment>corrija-o no Zelvan e %1</extracomment>
        <translation>corrija-o no Zelvan e %1</translation>
    </message>
    <message>
        <source>correct it and %1</source>
        <extracomment>corrija-o e %1</extracomment>
        <translation>corrija-o e %1</translation>
    </message>
    <message>
        <source>correct it and write again</source>
        <extracomment>corrija-o e grave de novo</extracomment>
        <translation>corrija-o e grave de novo</translation>
    </message>
    <message>
        <source>A column of %1</source>
        <extracomment>Uma coluna de %1</extracomment>
        <translation>Uma coluna de %1</translation>
    </message>
    <message>
        <source>The column &apos;%1&apos; of the table %2 of %3</source>
        <extracomment>A coluna &apos;%1&apos; da tabela %2 de %3</extracomment>
        <translation>A coluna &apos;%1&apos; da tabela %2 de %3</translation>
    </message>
    <message>
        <source>The column &apos;%1&apos; of %2</source>
        <extracomment>A coluna &apos;%1&apos; de %2</extracomment>
        <translation>A coluna &apos;%1&apos; de %2</translation>
    </message>
    <message>
        <source>, which is not a whole number</source>
        <extracomment>, que não é um número inteiro</extracomment>
        <translation>, que não é um número inteiro</translation>
    </message>
    <message>
        <source>, which is not a number</source>
        <extracomment>, que não é um número</extracomment>
        <translation>, que não é um número</translation>
    </message>
    <message>
        <source>, which is not a date</source>
        <extracomment>, que não é uma data</extracomment>
        <translation>, que não é uma data</translation>
    </message>
    <message>
        <source>, which is not a date with a time</source>
        <extracomment>, que não é uma data com hora</extracomment>
        <translation>, que não é uma data com hora</translation>
    </message>
    <message>
        <source>, which is not a time</source>
        <extracomment>, que não é uma hora</extracomment>
        <translation>, que não é uma hora</translation>
    </message>
    <message>
        <source>, which is not of its type (a number or a date)</source>
        <extracomment>, que não é do tipo dela (um número ou uma data)</extracomment>
        <translation>, que não é do tipo dela (um número ou uma data)</translation>
    </message>
    <message>
        <source>The server of %1 shut this machine out after many failed links: the server&apos;s administrator must run FLUSH HOSTS (or mariadb-admin flush-hosts); then connect again</source>
        <extracomment>O servidor de %1 bloqueou esta máquina depois de muitas ligações com erro: o administrador do servidor precisa executar FLUSH HOSTS (ou mariadb-admin flush-hosts); depois conecte de novo</extracomment>
        <translation>O servidor de %1 bloqueou esta máquina depois de muitas ligações com erro: o administrador do servidor precisa executar FLUSH HOSTS (ou mariadb-admin flush-hosts); depois conecte de novo</translation>
    </message>
    <message>
        <source>The server of %1 takes no more links now (too many are open): close other programs linked to it, or ask the administrator to raise max_connections, and connect again</source>
        <extracomment>O servidor de %1 não aceita mais ligações agora (há ligações demais abertas): feche outros programas ligados a ele, ou peça ao administrador que aumente max_connections, e conecte de novo</extracomment>
        <translation>O servidor de %1 não aceita mais ligações agora (há ligações demais abertas): feche outros programas ligados a ele, ou peça ao administrador que aumente max_connections, e conecte de novo</translation>
    </message>
    <message>
        <source>The database %1%2 was made by a version of Firebird that the server of %3 cannot read: open it on a server of the version that made it, or convert it with a backup and restore (gbak) made on this server</source>
        <extracomment>O banco de dados %1%2 foi criado por uma versão do Firebird que o servidor de %3 não lê: abra-o num servidor da versão que o criou, ou converta-o com um backup e restore (gbak) feitos nesse servidor</extracomment>
        <translation>O banco de dados %1%2 foi criado por uma versão do Firebird que o servidor de %3 não lê: abra-o num servidor da versão que o criou, ou converta-o com um backup e restore (gbak) feitos nesse servidor</translation>
    </message>
    <message>
        <source>The server of %1 is of a version, or uses a login method, this program does not know: use a MariaDB server, or MySQL 5.5 or newer, with a user that logs in with mysql_native_password</source>
        <extracomment>O servidor de %1 é de uma versão, ou usa um método de login, que este programa não conhece: use um servidor MariaDB ou MySQL 5.5 ou mais novo, com um usuário de login mysql_native_password</extracomment>
        <translation>O servidor de %1 é de uma versão, ou usa um método de login, que este programa não conhece: use um servidor MariaDB ou MySQL 5.5 ou mais novo, com um usuário de login mysql_native_password</translation>
    </message>
    <message>
        <source>the connection&apos;s settings</source>
        <extracomment>as configurações da conexão</extracomment>
        <translation>as configurações da conexão</translation>
    </message>
    <message>
        <source>%1 does not take a text that long%2%3: %4 (or widen the column)</source>
        <extracomment>%1 não aceita um texto tão longo%2%3: %4 (ou alargue a coluna)</extracomment>
        <translation>%1 não aceita um texto tão longo%2%3: %4 (ou alargue a coluna)</translation>
    </message>
    <message>
        <source>%1 does not take a number (or a date) that large%2: %3 (or widen the column)</source>
        <extracomment>%1 não aceita um número (ou uma data) tão grande%2: %3 (ou alargue a coluna)</extracomment>
        <translation>%1 não aceita um número (ou uma data) tão grande%2: %3 (ou alargue a coluna)</translation>
    </message>
    <message>
        <source>%1 does not take a value that is not of its type (a number or a date)%2: %3</source>
        <extracomment>%1 não aceita um valor que não é do tipo dela (um número ou uma data)%2: %3</extracomment>
        <translation>%1 não aceita um valor que não é do tipo dela (um número ou uma data)%2: %3</translation>
    </message>
    <message>
        <source>%1 does not take the value &apos;%2&apos;%3%4: %5</source>
        <extracomment>%1 não aceita o valor &apos;%2&apos;%3%4: %5</extracomment>
        <translation>%1 não aceita o valor &apos;%2&apos;%3%4: %5</translation>
    </message>
    <message>
        <source>%1 cannot keep some characters of the text%2 (the column&apos;s character set lacks them): %3, or change the column to utf8mb4</source>
        <extracomment>%1 não guarda alguns caracteres do texto%2 (o conjunto de caracteres da coluna não os tem): %3, ou mude a coluna para utf8mb4</extracomment>
        <translation>%1 não guarda alguns caracteres do texto%2 (o conjunto de caracteres da coluna não os tem): %3, ou mude a coluna para utf8mb4</translation>
    </message>
    <message>
        <source>%1 does not take an empty (null) value%2: %3, or give the column a default value</source>
        <extracomment>%1 não aceita valor vazio (nulo)%2: %3, ou dê à coluna um valor padrão</extracomment>
        <translation>%1 não aceita valor vazio (nulo)%2: %3, ou dê à coluna um valor padrão</translation>
    </message>
    <message>
        <source>%1 needs a value and was given none%2 (the column has no default value): give the column a default value, or let it take nulls, and %3</source>
        <extracomment>%1 precisa de um valor e não recebeu nenhum%2 (a coluna não tem valor padrão): dê à coluna um valor padrão, ou deixe que ela aceite nulos, e %3</extracomment>
        <translation>%1 precisa de um valor e não recebeu nenhum%2 (a coluna não tem valor padrão): dê à coluna um valor padrão, ou deixe que ela aceite nulos, e %3</translation>
    </message>
    <message>
        <source>%1 did not take a value%2: %3</source>
        <extracomment>%1 não aceitou um valor%2: %3</extracomment>
        <translation>%1 não aceitou um valor%2: %3</translation>
    </message>
    <message>
        <source>%1 already has a row with that key%2%3: correct the repeated value in Zelvan, or delete the other row, and %4</source>
        <extracomment>%1 já tem uma linha com essa chave%2%3: corrija o valor repetido no Zelvan, ou apague a outra linha, e %4</extracomment>
        <translation>%1 já tem uma linha com essa chave%2%3: corrija o valor repetido no Zelvan, ou apague a outra linha, e %4</translation>
    </message>
    <message>
        <source>%1 already has a row with the value %2%3%4: correct the repeated value in Zelvan, or delete the other row, and %5</source>
        <extracomment>%1 já tem uma linha com o valor %2%3%4: corrija o valor repetido no Zelvan, ou apague a outra linha, e %5</extracomment>
        <translation>%1 já tem uma linha com o valor %2%3%4: corrija o valor repetido no Zelvan, ou apague a outra linha, e %5</translation>
    </message>
    <message>
        <source>another table</source>
        <extracomment>outra tabela</extracomment>
        <translation>outra tabela</translation>
    </message>
    <message>
        <source>a value of the row</source>
        <extracomment>um valor da linha</extracomment>
        <translation>um valor da linha</translation>
    </message>
    <message>
        <source>the column &apos;%1&apos;</source>
        <extracomment>a coluna &apos;%1&apos;</extracomment>
        <translation>a coluna &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 refused the row%2: %3 points at a row of %4 that does not exist%5; import the rows of %4 first (the safe order is sections, payment plans, suppliers, clients and products), or correct the value in Zelvan, and %6</source>
        <extracomment>%1 recusou a linha%2: %3 aponta para uma linha de %4 que não existe%5; importe antes as linhas de %4 (a ordem segura é seções, planos de pagamento, fornecedores, clientes e produtos), ou corrija o valor no Zelvan, e %6</extracomment>
        <translation>%1 recusou a linha%2: %3 aponta para uma linha de %4 que não existe%5; importe antes as linhas de %4 (a ordem segura é seções, planos de pagamento, fornecedores, clientes e produtos), ou corrija o valor no Zelvan, e %6</translation>
    </message>
    <message>
        <source>%1 refused the row%2: %3 points at a row of %4 that does not exist%5; make that row first, or correct the value</source>
        <extracomment>%1 recusou a linha%2: %3 aponta para uma linha de %4 que não existe%5; crie antes essa linha, ou corrija o valor</extracomment>
        <translation>%1 recusou a linha%2: %3 aponta para uma linha de %4 que não existe%5; crie antes essa linha, ou corrija o valor</translation>
    </message>
    <message>
        <source>%1 refused a value%2: the constraint %3 does not take it; %4</source>
        <extracomment>%1 recusou um valor%2: a restrição %3 não o aceita; %4</extracomment>
        <translation>%1 recusou um valor%2: a restrição %3 não o aceita; %4</translation>
    </message>
    <message>
        <source>%1 of the table %2</source>
        <extracomment>%1 da tabela %2</extracomment>
        <translation>%1 da tabela %2</translation>
    </message>
    <message>
        <source>%1 refused the value &apos;%2&apos;%3: a rule of the column does not take it; %4</source>
        <extracomment>%1 recusou o valor &apos;%2&apos;%3: uma regra da coluna não o aceita; %4</extracomment>
        <translation>%1 recusou o valor &apos;%2&apos;%3: uma regra da coluna não o aceita; %4</translation>
    </message>
    <message>
        <source>A trigger of %1 refused the row%2 with the message &quot;%3&quot;: %4, or check the trigger in the database</source>
        <extracomment>Um gatilho (trigger) de %1 recusou a linha%2 com a mensagem &quot;%3&quot;: %4, ou confira o gatilho no banco</extracomment>
        <translation>Um gatilho (trigger) de %1 recusou a linha%2 com a mensagem &quot;%3&quot;: %4, ou confira o gatilho no banco</translation>
    </message>
    <message>
        <source>A trigger of %1 refused the row%2: %3, or check the trigger in the database</source>
        <extracomment>Um gatilho (trigger) de %1 recusou a linha%2: %3, ou confira o gatilho no banco</extracomment>
        <translation>Um gatilho (trigger) de %1 recusou a linha%2: %3, ou confira o gatilho no banco</translation>
    </message>
    <message>
        <source>Another session holds these rows of %1%2 (each was waiting for the other): wait for it to end or stop it, and %3</source>
        <extracomment>Outra sessão prende estas linhas de %1%2 (cada uma esperava pela outra): espere ela terminar ou encerre-a, e %3</extracomment>
        <translation>Outra sessão prende estas linhas de %1%2 (cada uma esperava pela outra): espere ela terminar ou encerre-a, e %3</translation>
    </message>
    <message>
        <source>Another session holds these rows of %1%2 and did not let them go within the server&apos;s time to wait: wait for it to end or stop it, and %3</source>
        <extracomment>Outra sessão prende estas linhas de %1%2 e não as soltou no tempo de espera do servidor: espere ela terminar ou encerre-a, e %3</extracomment>
        <translation>Outra sessão prende estas linhas de %1%2 e não as soltou no tempo de espera do servidor: espere ela terminar ou encerre-a, e %3</translation>
    </message>
    <message>
        <source>A row%1 is larger than the server of %2 takes in one statement (max_allowed_packet): raise max_allowed_packet on the server (in the [mysqld] section of its configuration, or with SET GLOBAL) and %3</source>
        <extracomment>Uma linha%1 é maior do que o servidor de %2 aceita numa instrução (max_allowed_packet): aumente max_allowed_packet no servidor (na seção [mysqld] da configuração dele, ou com SET GLOBAL) e %3</extracomment>
        <translation>Uma linha%1 é maior do que o servidor de %2 aceita numa instrução (max_allowed_packet): aumente max_allowed_packet no servidor (na seção [mysqld] da configuração dele, ou com SET GLOBAL) e %3</translation>
    </message>
    <message>
        <source>The disk of the server of %1 is full%2: free space on the server and %3</source>
        <extracomment>O disco do servidor de %1 está cheio%2: libere espaço no servidor e %3</extracomment>
        <translation>O disco do servidor de %1 está cheio%2: libere espaço no servidor e %3</translation>
    </message>
    <message>
        <source>The table %1 of %2 is full%3 (the server&apos;s disk, or the table&apos;s limit): free space on the server and %4</source>
        <extracomment>A tabela %1 de %2 está cheia%3 (o disco do servidor, ou o limite da tabela): libere espaço no servidor e %4</extracomment>
        <translation>A tabela %1 de %2 está cheia%3 (o disco do servidor, ou o limite da tabela): libere espaço no servidor e %4</translation>
    </message>
    <message>
        <source>The server of %1 is read-only%2: nothing can be written to it; ask the administrator to open it for writing (read_only off), or use the main server</source>
        <extracomment>O servidor de %1 está só para leitura%2: nada pode ser gravado nele; peça ao administrador que o libere para gravação (read_only desligado), ou use o servidor principal</extracomment>
        <translation>O servidor de %1 está só para leitura%2: nada pode ser gravado nele; peça ao administrador que o libere para gravação (read_only desligado), ou use o servidor principal</translation>
    </message>
    <message>
        <source>The server of %1 runs with the option %2, which does not let this statement run%3: ask the server&apos;s administrator to change it</source>
        <extracomment>O servidor de %1 roda com a opção %2, que não deixa executar esta instrução%3: peça ao administrador do servidor que a mude</extracomment>
        <translation>O servidor de %1 roda com a opção %2, que não deixa executar esta instrução%3: peça ao administrador do servidor que a mude</translation>
    </message>
    <message>
        <source>The server of %1 ended the statement past the longest time it allows (max_statement_time)%2: %3ask the administrator to raise max_statement_time, and %4</source>
        <extracomment>O servidor de %1 interrompeu a instrução por passar do tempo máximo que ele permite (max_statement_time)%2: %3peça ao administrador que aumente max_statement_time, e %4</extracomment>
        <translation>O servidor de %1 interrompeu a instrução por passar do tempo máximo que ele permite (max_statement_time)%2: %3peça ao administrador que aumente max_statement_time, e %4</translation>
    </message>
    <message>
        <source>The table %1 does not exist in %2: check that the database %3 is the right one, in %4</source>
        <extracomment>A tabela %1 não existe em %2: confira se o banco %3 é o certo, em %4</extracomment>
        <translation>A tabela %1 não existe em %2: confira se o banco %3 é o certo, em %4</translation>
    </message>
    <message>
        <source>The column &apos;%1&apos; does not exist in %2: the database %3 seems to be of another version of the system; check that it is the right one, in %4</source>
        <extracomment>A coluna &apos;%1&apos; não existe em %2: o banco %3 parece ser de outra versão do sistema; confira se é o certo, em %4</extracomment>
        <translation>A coluna &apos;%1&apos; não existe em %2: o banco %3 parece ser de outra versão do sistema; confira se é o certo, em %4</translation>
    </message>
    <message>
        <source>A table or column the statement uses does not exist in %1: check that the database is the right one, in %2 (the statement is in the details)</source>
        <extracomment>Uma tabela ou coluna que a instrução usa não existe em %1: confira se o banco de dados é o certo, em %2 (a instrução está nos detalhes)</extracomment>
        <translation>Uma tabela ou coluna que a instrução usa não existe em %1: confira se o banco de dados é o certo, em %2 (a instrução está nos detalhes)</translation>
    </message>
    <message>
        <source>Logging in to %1 failed (error %2 of %3): the server&apos;s text is in the details</source>
        <extracomment>O login em %1 falhou (erro %2 do %3): o texto do servidor está nos detalhes</extracomment>
        <translation>O login em %1 falhou (erro %2 do %3): o texto do servidor está nos detalhes</translation>
    </message>
    <message>
        <source>%1 refused the statement%2 (error %3 of %4): the server&apos;s text is in the details</source>
        <extracomment>%1 recusou a instrução%2 (erro %3 do %4): o texto do servidor está nos detalhes</extracomment>
        <translation>%1 recusou a instrução%2 (erro %3 do %4): o texto do servidor está nos detalhes</translation>
    </message>
    <message>
        <source>The server of %1 ended the link%2 (it was shut down, or someone ended this session): %3check that the server is up and %4, which connects again</source>
        <extracomment>O servidor de %1 encerrou a ligação%2 (foi desligado, ou alguém encerrou esta sessão): %3confira se o servidor está no ar e %4, que conecta de novo</extracomment>
        <translation>O servidor de %1 encerrou a ligação%2 (foi desligado, ou alguém encerrou esta sessão): %3confira se o servidor está no ar e %4, que conecta de novo</translation>
    </message>
    <message>
        <source>The link to %1 went away%2: %3check that the server is up and %4, which connects again</source>
        <extracomment>A ligação com %1 caiu%2: %3confira se o servidor está no ar e %4, que conecta de novo</extracomment>
        <translation>A ligação com %1 caiu%2: %3confira se o servidor está no ar e %4, que conecta de novo</translation>
    </message>
    <message>
        <source>A setting of %1 cannot be used (%2): correct it in [%1] of %3, or in the environment variable that gave it</source>
        <extracomment>Uma configuração de %1 não pode ser usada (%2): corrija-a em [%1] de %3, ou na variável de ambiente que a deu</extracomment>
        <translation>Uma configuração de %1 não pode ser usada (%2): corrija-a em [%1] de %3, ou na variável de ambiente que a deu</translation>
    </message>
    <message>
        <source>A setting of %1 cannot be used (%2): correct it above, or in the environment variable that gave it</source>
        <extracomment>Uma configuração de %1 não pode ser usada (%2): corrija-a acima, ou na variável de ambiente que a deu</extracomment>
        <translation>Uma configuração de %1 não pode ser usada (%2): corrija-a acima, ou na variável de ambiente que a deu</translation>
    </message>
    <message>
        <source>A setting of %1 cannot be used (%2): correct it under the OPÇÕES button of %3, on the CONFIGURAÇÕES tab, or in the environment variable that gave it</source>
        <extracomment>Uma configuração de %1 não pode ser usada (%2): corrija-a no botão OPÇÕES de %3, na aba CONFIGURAÇÕES, ou na variável de ambiente que a deu</extracomment>
        <translation>Uma configuração de %1 não pode ser usada (%2): corrija-a no botão OPÇÕES de %3, na aba CONFIGURAÇÕES, ou na variável de ambiente que a deu</translation>
    </message>
    <message>
        <source>as it is a trial, nothing of it stays written;</source>
        <extracomment>como é uma simulação, nada dela fica gravado;</extracomment>
        <translation>como é uma simulação, nada dela fica gravado;</translation>
    </message>
    <message>
        <source>the comparison writes nothing;</source>
        <extracomment>a comparação não grava nada;</extracomment>
        <translation>a comparação não grava nada;</translation>
    </message>
    <message>
        <source>what the journal lists as written stays written;</source>
        <extracomment>o que o diário dá como gravado fica gravado;</extracomment>
        <translation>o que o diário dá como gravado fica gravado;</translation>
    </message>
    <message>
        <source>(the server looked for the file %1)</source>
        <extracomment>(o servidor procurou o arquivo %1)</extracomment>
        <translation>(o servidor procurou o arquivo %1)</translation>
    </message>
    <message>
        <source>(%1 characters fit, the text has %2)</source>
        <extracomment>(cabem %1 caracteres, o texto tem %2)</extracomment>
        <translation>(cabem %1 caracteres, o texto tem %2)</translation>
    </message>
    <message>
        <source>in the key %1</source>
        <extracomment>na chave %1</extracomment>
        <translation>na chave %1</translation>
    </message>
    <message>
        <source>(constraint %1)</source>
        <extracomment>(restrição %1)</extracomment>
        <translation>(restrição %1)</translation>
    </message>
    <message>
        <source>a table</source>
        <extracomment>uma tabela</extracomment>
        <translation>uma tabela</translation>
    </message>
    <message>
        <source>take that import out of --empty, or empty %1 first</source>
        <extracomment>tire essa importação de --empty, ou esvazie antes %1</extracomment>
        <translation>tire essa importação de --empty, ou esvazie antes %1</translation>
    </message>
    <message>
        <source>untick Limpar Banco for that import, or empty %1 first</source>
        <extracomment>desmarque Limpar Banco dessa importação, ou esvazie antes %1</extracomment>
        <translation>desmarque Limpar Banco dessa importação, ou esvazie antes %1</translation>
    </message>
    <message>
        <source>%1 does not let the table %2 be emptied, nor rows of it deleted%3: rows of %4 point at it%5; %6</source>
        <extracomment>%1 não deixa esvaziar a tabela %2, nem apagar linhas dela%3: linhas de %4 apontam para ela%5; %6</extracomment>
        <translation>%1 não deixa esvaziar a tabela %2, nem apagar linhas dela%3: linhas de %4 apontam para ela%5; %6</translation>
    </message>
    <message>
        <source>in the field %1 under the OPÇÕES button of %2, on the CONFIGURAÇÕES tab</source>
        <extracomment>no campo %1 do botão OPÇÕES de %2, na aba CONFIGURAÇÕES</extracomment>
        <translation>no campo %1 do botão OPÇÕES de %2, na aba CONFIGURAÇÕES</translation>
    </message>
    <message>
        <source>in the fields %1 under the OPÇÕES button of %2, on the CONFIGURAÇÕES tab</source>
        <extracomment>nos campos %1 do botão OPÇÕES de %2, na aba CONFIGURAÇÕES</extracomment>
        <translation>nos campos %1 do botão OPÇÕES de %2, na aba CONFIGURAÇÕES</translation>
    </message>
    <message>
        <source>in the field %1, above</source>
        <extracomment>no campo %1, acima</extracomment>
        <translation>no campo %1, acima</translation>
    </message>
    <message>
        <source>in the fields %1, above</source>
        <extracomment>nos campos %1, acima</extracomment>
        <translation>nos campos %1, acima</translation>
    </message>
    <message>
        <source>in %1 of [%2] in %3 (or in %4 in the environment)</source>
        <extracomment>em %1 de [%2] em %3 (ou em %4 no ambiente)</extracomment>
        <translation>em %1 de [%2] em %3 (ou em %4 no ambiente)</translation>
    </message>
    <message>
        <source>in the environment variable %1, which gave the value and takes precedence over the settings file</source>
        <extracomment>na variável de ambiente %1, que deu o valor e prevalece sobre o arquivo de configurações</extracomment>
        <translation>na variável de ambiente %1, que deu o valor e prevalece sobre o arquivo de configurações</translation>
    </message>
    <message>
        <source>%1 refused the user &apos;%2&apos; or its password (%3): correct them %4</source>
        <extracomment>%1 recusou o usuário &apos;%2&apos; ou a senha (%3): corrija-os %4</extracomment>
        <translation>%1 recusou o usuário &apos;%2&apos; ou a senha (%3): corrija-os %4</translation>
    </message>
    <message>
        <source>The server of %1 does not let the user &apos;%2&apos; in (the account is locked or its password expired): ask the server&apos;s administrator to free it, or use another user %3</source>
        <extracomment>O servidor de %1 não deixa o usuário &apos;%2&apos; entrar (a conta está bloqueada ou a senha dela venceu): peça ao administrador do servidor que a libere, ou use outro usuário %3</extracomment>
        <translation>O servidor de %1 não deixa o usuário &apos;%2&apos; entrar (a conta está bloqueada ou a senha dela venceu): peça ao administrador do servidor que a libere, ou use outro usuário %3</translation>
    </message>
    <message>
        <source>The server of %1 does not let the user &apos;%2&apos; in from this machine: ask the server&apos;s administrator to give it access from this address (GRANT), or use another user %3</source>
        <extracomment>O servidor de %1 não deixa o usuário &apos;%2&apos; entrar a partir desta máquina: peça ao administrador do servidor que dê acesso a ele deste endereço (GRANT), ou use outro usuário %3</extracomment>
        <translation>O servidor de %1 não deixa o usuário &apos;%2&apos; entrar a partir desta máquina: peça ao administrador do servidor que dê acesso a ele deste endereço (GRANT), ou use outro usuário %3</translation>
    </message>
    <message>
        <source>No server answered for %1 (%2): check that the database server is running and takes links over the network, and that the address, in %3, and the port, %4, are right</source>
        <extracomment>Nenhum servidor respondeu para %1 (%2): confira se o servidor do banco está ligado e aceita ligações pela rede, e se estão certos o endereço, em %3, e a porta, %4</extracomment>
        <translation>Nenhum servidor respondeu para %1 (%2): confira se o servidor do banco está ligado e aceita ligações pela rede, e se estão certos o endereço, em %3, e a porta, %4</translation>
    </message>
    <message>
        <source>The server of %1 asks for the login method %2, which this program does not have: give the user &apos;%3&apos; the method mysql_native_password on the server (ALTER USER … IDENTIFIED VIA mysql_native_password), or use another user %4</source>
        <extracomment>O servidor de %1 pede o método de login %2, que este programa não tem: dê ao usuário &apos;%3&apos; o método mysql_native_password no servidor (ALTER USER … IDENTIFIED VIA mysql_native_password), ou use outro usuário %4</extracomment>
        <translation>O servidor de %1 pede o método de login %2, que este programa não tem: dê ao usuário &apos;%3&apos; o método mysql_native_password no servidor (ALTER USER … IDENTIFIED VIA mysql_native_password), ou use outro usuário %4</translation>
    </message>
    <message>
        <source>The server of %1 and this program did not agree on the link&apos;s encryption (one requires what the other disables): set it %2, or WireCrypt in the server&apos;s firebird.conf</source>
        <extracomment>O servidor de %1 e este programa não combinaram a criptografia da ligação (um exige o que o outro desliga): ajuste-a %2, ou WireCrypt no firebird.conf do servidor</extracomment>
        <translation>O servidor de %1 e este programa não combinaram a criptografia da ligação (um exige o que o outro desliga): ajuste-a %2, ou WireCrypt no firebird.conf do servidor</translation>
    </message>
    <message>
        <source>The link to %1 could not be encrypted as the settings ask (the server offers no TLS, or its certificate did not verify): set the encryption %2, or the server&apos;s TLS</source>
        <extracomment>A ligação com %1 não pôde ser cifrada como a configuração pede (o servidor não oferece TLS, ou o certificado dele não se verificou): ajuste a criptografia %2, ou o TLS do servidor</extracomment>
        <translation>A ligação com %1 não pôde ser cifrada como a configuração pede (o servidor não oferece TLS, ou o certificado dele não se verificou): ajuste a criptografia %2, ou o TLS do servidor</translation>
    </message>
    <message>
        <source>The user &apos;%1&apos; has no access to the database %2 on %3: ask the server&apos;s administrator to give it access (GRANT), or use another user %4</source>
        <extracomment>O usuário &apos;%1&apos; não tem acesso ao banco de dados %2 em %3: peça ao administrador do servidor que lhe dê acesso (GRANT), ou use outro usuário %4</extracomment>
        <translation>O usuário &apos;%1&apos; não tem acesso ao banco de dados %2 em %3: peça ao administrador do servidor que lhe dê acesso (GRANT), ou use outro usuário %4</translation>
    </message>
    <message>
        <source>The user &apos;%1&apos; of %2 has no %3 permission on the table %4%5: ask the database&apos;s administrator to give it that permission (GRANT %3), or use another user %6</source>
        <extracomment>O usuário &apos;%1&apos; de %2 não tem permissão de %3 na tabela %4%5: peça ao administrador do banco que lhe dê essa permissão (GRANT %3), ou use outro usuário %6</extracomment>
        <translation>O usuário &apos;%1&apos; de %2 não tem permissão de %3 na tabela %4%5: peça ao administrador do banco que lhe dê essa permissão (GRANT %3), ou use outro usuário %6</translation>
    </message>
    <message>
        <source>The user &apos;%1&apos; of %2 has no permission for this statement%3: ask the database&apos;s administrator to give it the permission, or use another user %4</source>
        <extracomment>O usuário &apos;%1&apos; de %2 não tem permissão para esta instrução%3: peça ao administrador do banco que lhe dê a permissão, ou use outro usuário %4</extracomment>
        <translation>O usuário &apos;%1&apos; de %2 não tem permissão para esta instrução%3: peça ao administrador do banco que lhe dê a permissão, ou use outro usuário %4</translation>
    </message>
    <message>
        <source>The server of %1 did not answer the login within %2 s: check the server and the network, or raise the wait %3</source>
        <extracomment>O servidor de %1 não respondeu em %2 s ao pedido de conexão: confira o servidor e a rede, ou aumente a espera %3</extracomment>
        <translation>O servidor de %1 não respondeu em %2 s ao pedido de conexão: confira o servidor e a rede, ou aumente a espera %3</translation>
    </message>
    <message>
        <source>The server of %1 did not answer in the time allowed (%2 s to read, %3 s to write)%4: %5check the server and %6, or raise the waits %7</source>
        <extracomment>O servidor de %1 não respondeu no tempo permitido (%2 s para ler, %3 s para gravar)%4: %5confira o servidor e %6, ou aumente as esperas %7</extracomment>
        <translation>O servidor de %1 não respondeu no tempo permitido (%2 s para ler, %3 s para gravar)%4: %5confira o servidor e %6, ou aumente as esperas %7</translation>
    </message>
    <message>
        <source>The link to %1 was refused before the login (%2): check that the address, in %3, and the port, %4, lead to a Firebird server that is running, of version 2.5 or newer, and that the network reaches it</source>
        <extracomment>A ligação com %1 foi recusada antes do login (%2): confira se o endereço, em %3, e a porta, %4, levam a um servidor Firebird ligado, de versão 2.5 ou mais nova, e se a rede chega até ele</extracomment>
        <translation>A ligação com %1 foi recusada antes do login (%2): confira se o endereço, em %3, e a porta, %4, levam a um servidor Firebird ligado, de versão 2.5 ou mais nova, e se a rede chega até ele</translation>
    </message>
    <message>
        <source>The server name &apos;%1&apos; of %2 is not known on this network: put the server&apos;s name or IP address in %3</source>
        <extracomment>O nome de servidor &apos;%1&apos; de %2 não é conhecido nesta rede: ponha o nome ou o endereço IP do servidor em %3</extracomment>
        <translation>O nome de servidor &apos;%1&apos; de %2 não é conhecido nesta rede: ponha o nome ou o endereço IP do servidor em %3</translation>
    </message>
    <message>
        <source>The server of %1 could not open the database %2%3: there is no file at that path on the server, the Firebird server&apos;s user may not read it, or the name is not an alias in the server&apos;s databases.conf; put the file&apos;s path as the server sees it, or an alias, in %4</source>
        <extracomment>O servidor de %1 não conseguiu abrir o banco de dados %2%3: não há arquivo nesse caminho no servidor, o usuário do servidor Firebird não pode lê-lo, ou o nome não é um apelido do databases.conf do servidor; ponha o caminho do arquivo como o servidor o vê, ou um apelido, em %4</extracomment>
        <translation>O servidor de %1 não conseguiu abrir o banco de dados %2%3: não há arquivo nesse caminho no servidor, o usuário do servidor Firebird não pode lê-lo, ou o nome não é um apelido do databases.conf do servidor; ponha o caminho do arquivo como o servidor o vê, ou um apelido, em %4</translation>
    </message>
    <message>
        <source>The file %1%2 that the server of %3 opened is not a Firebird database: put the path of the shop&apos;s .fdb file, or an alias, in %4</source>
        <extracomment>O arquivo %1%2 que o servidor de %3 abriu não é um banco de dados Firebird: ponha o caminho do arquivo .fdb da loja, ou um apelido, em %4</extracomment>
        <translation>O arquivo %1%2 que o servidor de %3 abriu não é um banco de dados Firebird: ponha o caminho do arquivo .fdb da loja, ou um apelido, em %4</translation>
    </message>
    <message>
        <source>The database %1 does not exist on the server of %2: put the name of Mirova&apos;s database on that server in %3</source>
        <extracomment>O banco de dados %1 não existe no servidor de %2: ponha o nome do banco do Mirova nesse servidor em %3</extracomment>
        <translation>O banco de dados %1 não existe no servidor de %2: ponha o nome do banco do Mirova nesse servidor em %3</translation>
    </message>
    <message>
        <source>Rows per batch written (1: one by one)</source>
        <extracomment>Linhas por lote gravado (1: uma a uma)</extracomment>
        <translation>Linhas por lote gravado (1: uma a uma)</translation>
    </message>
</context>
<context>
    <name>db::Settings</name>
    <message>
        <source>The setting %1 is &apos;%2&apos;, which is not %3</source>
        <extracomment>A configuração %1 é &apos;%2&apos;, que não é %3</extracomment>
        <translation>A configuração %1 é &apos;%2&apos;, que não é %3</translation>
    </message>
    <message>
        <source>The setting %1 is &apos;%2&apos;, which is not required, enabled or disabled</source>
        <extracomment>A configuração %1 é &apos;%2&apos;, que não é required, enabled nem disabled</extracomment>
        <translation>A configuração %1 é &apos;%2&apos;, que não é required, enabled nem disabled</translation>
    </message>
    <message>
        <source>The setting %1 names the file &apos;%2&apos;, which cannot be read</source>
        <extracomment>A configuração %1 indica o arquivo &apos;%2&apos;, que não pode ser lido</extracomment>
        <translation>A configuração %1 indica o arquivo &apos;%2&apos;, que não pode ser lido</translation>
    </message>
    <message>
        <source>%1 (environment)</source>
        <extracomment>%1 (variável de ambiente)</extracomment>
        <translation>%1 (variável de ambiente)</translation>
    </message>
    <message>
        <source>%1 in [%2] of %3 (settings file)</source>
        <extracomment>%1 em [%2] de %3 (arquivo de configurações)</extracomment>
        <translation>%1 em [%2] de %3 (arquivo de configurações)</translation>
    </message>
    <message>
        <source>settings file %1, section [%2]</source>
        <extracomment>arquivo de configurações %1, seção [%2]</extracomment>
        <translation>arquivo de configurações %1, seção [%2]</translation>
    </message>
    <message>
        <source>no settings file (%1): the defaults</source>
        <extracomment>sem arquivo de configurações (%1): valores padrão</extracomment>
        <translation>sem arquivo de configurações (%1): valores padrão</translation>
    </message>
    <message>
        <source>; environment variables, which take precedence: %1</source>
        <extracomment>; variáveis de ambiente, que prevalecem: %1</extracomment>
        <translation>; variáveis de ambiente, que prevalecem: %1</translation>
    </message>
    <message>
        <source>a port number from 1 to 65535</source>
        <extracomment>um número de porta de 1 a 65535</extracomment>
        <translation>um número de porta de 1 a 65535</translation>
    </message>
    <message>
        <source>a number of seconds from 1 to 86400</source>
        <extracomment>um número de segundos de 1 a 86400</extracomment>
        <translation>um número de segundos de 1 a 86400</translation>
    </message>
    <message>
        <source>a number of rows from 1 to 100000</source>
        <extracomment>um número de linhas de 1 a 100000</extracomment>
        <translation>um número de linhas de 1 a 100000</translation>
    </message>
    <message>
        <source>%1 (command line)</source>
        <extracomment>%1 (linha de comando)</extracomment>
        <translation>%1 (linha de comando)</translation>
    </message>
    <message>
        <source>it is not text</source>
        <extracomment>não é texto</extracomment>
        <translation>não é texto</translation>
    </message>
    <message>
        <source>the section does not close with ]</source>
        <extracomment>a seção não fecha com ]</extracomment>
        <translation>a seção não fecha com ]</translation>
    </message>
    <message>
        <source>there is no section [%1]; the sections are [Zelvan] and [Mirova]</source>
        <extracomment>a seção [%1] não existe; as seções são [Zelvan] e [Mirova]</extracomment>
        <translation>a seção [%1] não existe; as seções são [Zelvan] e [Mirova]</translation>
    </message>
    <message>
        <source>it is not a line key=value</source>
        <extracomment>não é uma linha chave=valor</extracomment>
        <translation>não é uma linha chave=valor</translation>
    </message>
    <message>
        <source>%1 is outside the sections [Zelvan] and [Mirova]</source>
        <extracomment>%1 está fora das seções [Zelvan] e [Mirova]</extracomment>
        <translation>%1 está fora das seções [Zelvan] e [Mirova]</translation>
    </message>
    <message>
        <source>there is no key %1 in [%2]; the keys are %3</source>
        <extracomment>a chave %1 não existe em [%2]; as chaves são %3</extracomment>
        <translation>a chave %1 não existe em [%2]; as chaves são %3</translation>
    </message>
    <message>
        <source>line %1 (%2)</source>
        <extracomment>linha %1 (%2)</extracomment>
        <translation>linha %1 (%2)</translation>
    </message>
    <message>
        <source>… (%1 lines in all)</source>
        <extracomment>… (%1 linhas ao todo)</extracomment>
        <translation>… (%1 linhas ao todo)</translation>
    </message>
    <message>
        <source>The settings file %1 holds what this program does not use, and it went on with the rest of the file: %2. Correct or remove those lines.</source>
        <extracomment>O arquivo de configurações %1 tem o que este programa não usa, e ele seguiu com o resto do arquivo: %2. Corrija ou apague essas linhas.</extracomment>
        <translation>O arquivo de configurações %1 tem o que este programa não usa, e ele seguiu com o resto do arquivo: %2. Corrija ou apague essas linhas.</translation>
    </message>
</context>
<context>
    <name>imp::ImportRun</name>
    <message>
        <source>Rows whose key is already there are updated; the others are inserted.</source>
        <extracomment>As linhas cuja chave já está lá são atualizadas; as outras, inseridas.</extracomment>
        <translation>As linhas cuja chave já está lá são atualizadas; as outras, inseridas.</translation>
    </message>
    <message>
        <source>Destination: table %1.</source>
        <extracomment>Destino: tabela %1.</extracomment>
        <translation>Destino: tabela %1.</translation>
    </message>
    <message>
        <source>It will be emptied before the import: every row it holds now will be deleted.</source>
        <extracomment>Ela será esvaziada antes da importação: todas as linhas que tem agora serão apagadas.</extracomment>
        <translation>Ela será esvaziada antes da importação: todas as linhas que tem agora serão apagadas.</translation>
    </message>
    <message>
        <source>Destination: table %1 (rows now: %2).</source>
        <extracomment>Destino: tabela %1 (linhas agora: %2).</extracomment>
        <translation>Destino: tabela %1 (linhas agora: %2).</translation>
    </message>
    <message>
        <source>Source rows whose code is already there: %1 of %2.</source>
        <extracomment>Linhas da origem cujo código já está lá: %1 de %2.</extracomment>
        <translation>Linhas da origem cujo código já está lá: %1 de %2.</translation>
    </message>
    <message>
        <source>A trial may only write the temporary copies of the tables, and none were made</source>
        <extracomment>Uma simulação só pode gravar nas cópias temporárias das tabelas, e elas não foram feitas.</extracomment>
        <translation>Uma simulação só pode gravar nas cópias temporárias das tabelas, e elas não foram feitas.</translation>
    </message>
</context>
<context>
    <name>imp::ProductImport</name>
    <message>
        <source>It will not be emptied: a product whose code is already there is stored again under a new code.</source>
        <extracomment>Ela não será esvaziada: um produto cujo código já estiver lá será gravado de novo com um código novo.</extracomment>
        <translation>Ela não será esvaziada: um produto cujo código já estiver lá será gravado de novo com um código novo.</translation>
    </message>
</context>
<context>
    <name>run::RunRecord</name>
    <message>
        <source>inserted</source>
        <extracomment>inserida</extracomment>
        <translation>inserida</translation>
    </message>
    <message>
        <source>updated</source>
        <extracomment>atualizada</extracomment>
        <translation>atualizada</translation>
    </message>
    <message>
        <source>unchanged</source>
        <extracomment>inalterada</extracomment>
        <translation>inalterada</translation>
    </message>
    <message>
        <source>stored again</source>
        <extracomment>regravada</extracomment>
        <translation>regravada</translation>
    </message>
    <message>
        <source>changed</source>
        <extracomment>alterada</extracomment>
        <translation>alterada</translation>
    </message>
    <message>
        <source>emptied</source>
        <extracomment>esvaziada</extracomment>
        <translation>esvaziada</translation>
    </message>
    <message>
        <source>statement</source>
        <extracomment>instrução</extracomment>
        <translation>instrução</translation>
    </message>
    <message>
        <source>error</source>
        <extracomment>erro</extracomment>
        <translation>erro</translation>
    </message>
    <message>
        <source>stopped</source>
        <extracomment>interrompida</extracomment>
        <translation>interrompida</translation>
    </message>
    <message>
        <source>Y</source>
        <extracomment>S</extracomment>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <extracomment>N</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>Row %1, key %2: inserted.</source>
        <extracomment>Linha %1, chave %2: inserida.</extracomment>
        <translation>Linha %1, chave %2: inserida.</translation>
    </message>
    <message>
        <source>Row %1, key %2: updated.</source>
        <extracomment>Linha %1, chave %2: atualizada.</extracomment>
        <translation>Linha %1, chave %2: atualizada.</translation>
    </message>
    <message>
        <source>Row %1, key %2: already so, nothing changed.</source>
        <extracomment>Linha %1, chave %2: já estava assim, nada mudou.</extracomment>
        <translation>Linha %1, chave %2: já estava assim, nada mudou.</translation>
    </message>
    <message>
        <source>Row %1, key %2: refused under that key; stored again under key %3.</source>
        <extracomment>Linha %1, chave %2: recusada com essa chave; gravada de novo com a chave %3.</extracomment>
        <translation>Linha %1, chave %2: recusada com essa chave; gravada de novo com a chave %3.</translation>
    </message>
    <message>
        <source>import</source>
        <extracomment>importação</extracomment>
        <translation>importação</translation>
    </message>
    <message>
        <source>comparison</source>
        <extracomment>comparação</extracomment>
        <translation>comparação</translation>
    </message>
    <message>
        <source>%1 (server %2, port %3, database %4, user %5)</source>
        <extracomment>%1 (servidor %2, porta %3, banco %4, usuário %5)</extracomment>
        <translation>%1 (servidor %2, porta %3, banco %4, usuário %5)</translation>
    </message>
    <message>
        <source>Read: %1</source>
        <extracomment>Lidas: %1</extracomment>
        <translation>Lidas: %1</translation>
    </message>
    <message>
        <source>Differences listed: %1</source>
        <extracomment>Diferenças listadas: %1</extracomment>
        <translation>Diferenças listadas: %1</translation>
    </message>
    <message>
        <source>Last-sale dates written: %1</source>
        <extracomment>Datas de última venda gravadas: %1</extracomment>
        <translation>Datas de última venda gravadas: %1</translation>
    </message>
    <message>
        <source>Inserted: %1</source>
        <extracomment>Inseridas: %1</extracomment>
        <translation>Inseridas: %1</translation>
    </message>
    <message>
        <source>Updated: %1</source>
        <extracomment>Atualizadas: %1</extracomment>
        <translation>Atualizadas: %1</translation>
    </message>
    <message>
        <source>Unchanged: %1</source>
        <extracomment>Inalteradas: %1</extracomment>
        <translation>Inalteradas: %1</translation>
    </message>
    <message>
        <source>Stored again under a new key: %1</source>
        <extracomment>Regravadas com nova chave: %1</extracomment>
        <translation>Regravadas com nova chave: %1</translation>
    </message>
    <message>
        <source>Phones rewritten: %1</source>
        <extracomment>Telefones reescritos: %1</extracomment>
        <translation>Telefones reescritos: %1</translation>
    </message>
    <message>
        <source>Cities filled: %1</source>
        <extracomment>Cidades preenchidas: %1</extracomment>
        <translation>Cidades preenchidas: %1</translation>
    </message>
    <message>
        <source>Time: %1 s</source>
        <extracomment>Tempo: %1 s</extracomment>
        <translation>Tempo: %1 s</translation>
    </message>
    <message>
        <source>TRIAL (nothing was written):</source>
        <extracomment>SIMULAÇÃO (nada foi gravado):</extracomment>
        <translation>SIMULAÇÃO (nada foi gravado):</translation>
    </message>
    <message>
        <source>Stopped by an error: %1</source>
        <extracomment>Parou com erro: %1</extracomment>
        <translation>Parou com erro: %1</translation>
    </message>
    <message>
        <source>Stopped between two rows.</source>
        <extracomment>Interrompida entre duas linhas.</extracomment>
        <translation>Interrompida entre duas linhas.</translation>
    </message>
    <message>
        <source>Journal: %1</source>
        <extracomment>Diário: %1</extracomment>
        <translation>Diário: %1</translation>
    </message>
    <message>
        <source>=== Run %1 · %2 · %3 %4 → %5</source>
        <extracomment>=== Execução %1 · %2 · %3 %4 → %5</extracomment>
        <translation>=== Execução %1 · %2 · %3 %4 → %5</translation>
    </message>
    <message>
        <source>Source: %1</source>
        <extracomment>Origem: %1</extracomment>
        <translation>Origem: %1</translation>
    </message>
    <message>
        <source>Destination: %1</source>
        <extracomment>Destino: %1</extracomment>
        <translation>Destino: %1</translation>
    </message>
    <message>
        <source>%1, key %2: %3 from %4 to %5.</source>
        <extracomment>%1, chave %2: %3 de %4 para %5.</extracomment>
        <translation>%1, chave %2: %3 de %4 para %5.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <extracomment>Erro: %1</extracomment>
        <translation>Erro: %1</translation>
    </message>
    <message>
        <source>Stopped between two rows: the rows above were written, none after them.</source>
        <extracomment>Interrompida entre duas linhas: as linhas acima foram gravadas, nenhuma depois delas.</extracomment>
        <translation>Interrompida entre duas linhas: as linhas acima foram gravadas, nenhuma depois delas.</translation>
    </message>
    <message>
        <source>Summary: %1</source>
        <extracomment>Resumo: %1</extracomment>
        <translation>Resumo: %1</translation>
    </message>
    <message>
        <source>%1 emptied (rows before: %2).</source>
        <extracomment>%1 esvaziada (linhas antes: %2).</extracomment>
        <translation>%1 esvaziada (linhas antes: %2).</translation>
    </message>
    <message>
        <source>Table %1 emptied (rows before: %2).</source>
        <extracomment>Tabela %1 esvaziada (linhas antes: %2).</extracomment>
        <translation>Tabela %1 esvaziada (linhas antes: %2).</translation>
    </message>
    <message>
        <source>%1 (rows changed: %2)</source>
        <extracomment>%1 (linhas alteradas: %2)</extracomment>
        <translation>%1 (linhas alteradas: %2)</translation>
    </message>
    <message>
        <source>Stopped between two rows; as it is a trial, everything was rolled back.</source>
        <extracomment>Interrompida entre duas linhas; como é uma simulação, tudo foi desfeito.</extracomment>
        <translation>Interrompida entre duas linhas; como é uma simulação, tudo foi desfeito.</translation>
    </message>
    <message>
        <source>That is the first error the real run would meet; as it is a trial, everything was rolled back.</source>
        <extracomment>Esse é o primeiro erro que a importação de verdade encontraria; como é uma simulação, tudo foi desfeito.</extracomment>
        <translation>Esse é o primeiro erro que a importação de verdade encontraria; como é uma simulação, tudo foi desfeito.</translation>
    </message>
    <message>
        <source>grid edit</source>
        <extracomment>edição na grade</extracomment>
        <translation>edição na grade</translation>
    </message>
    <message>
        <source>emptying</source>
        <extracomment>esvaziando</extracomment>
        <translation>esvaziando</translation>
    </message>
    <message>
        <source>committing</source>
        <extracomment>confirmando</extracomment>
        <translation>confirmando</translation>
    </message>
    <message>
        <source>committed</source>
        <extracomment>confirmado</extracomment>
        <translation>confirmado</translation>
    </message>
    <message>
        <source>rolled back</source>
        <extracomment>desfeito</extracomment>
        <translation>desfeito</translation>
    </message>
    <message>
        <source>in doubt</source>
        <extracomment>em dúvida</extracomment>
        <translation>em dúvida</translation>
    </message>
    <message>
        <source>TRIAL: everything below was done on temporary copies of the tables, private to this session and dropped at the end; the destination was left as it was.</source>
        <extracomment>SIMULAÇÃO: tudo o que segue foi feito em cópias temporárias das tabelas, só desta sessão, descartadas ao final; o destino ficou como estava.</extracomment>
        <translation>SIMULAÇÃO: tudo o que segue foi feito em cópias temporárias das tabelas, só desta sessão, descartadas ao final; o destino ficou como estava.</translation>
    </message>
    <message>
        <source>Table %1 is about to be emptied (rows before: %2).</source>
        <extracomment>A tabela %1 vai ser esvaziada (linhas antes: %2).</extracomment>
        <translation>A tabela %1 vai ser esvaziada (linhas antes: %2).</translation>
    </message>
    <message>
        <source>Committing rows %1 to the destination…</source>
        <extracomment>Efetivando no destino as linhas %1…</extracomment>
        <translation>Efetivando no destino as linhas %1…</translation>
    </message>
    <message>
        <source>Rows %1 committed to the destination.</source>
        <extracomment>Linhas %1 efetivadas no destino.</extracomment>
        <translation>Linhas %1 efetivadas no destino.</translation>
    </message>
    <message>
        <source>The destination took rows %1 back: they were not written.</source>
        <extracomment>O destino desfez as linhas %1: elas não foram gravadas.</extracomment>
        <translation>O destino desfez as linhas %1: elas não foram gravadas.</translation>
    </message>
    <message>
        <source>Whether rows %1 were written could not be told: %2</source>
        <extracomment>Não foi possível saber se as linhas %1 foram gravadas: %2</extracomment>
        <translation>Não foi possível saber se as linhas %1 foram gravadas: %2</translation>
    </message>
</context>
<context>
    <name>run::WriteEngine</name>
    <message>
        <source>%1 to %2</source>
        <extracomment>%1 a %2</extracomment>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Rows %1 were not written: the server took the whole batch back.</source>
        <extracomment>As linhas %1 não foram gravadas: o servidor desfez o lote inteiro.</extracomment>
        <translation>As linhas %1 não foram gravadas: o servidor desfez o lote inteiro.</translation>
    </message>
    <message>
        <source>Rows %1 were not written, and the server could not be reached again (%2).</source>
        <extracomment>As linhas %1 não foram gravadas, e o servidor não pôde ser alcançado de novo (%2).</extracomment>
        <translation>As linhas %1 não foram gravadas, e o servidor não pôde ser alcançado de novo (%2).</translation>
    </message>
    <message>
        <source>The answer to the COMMIT was lost with the link; the rows are in the table, so the server committed the batch.</source>
        <extracomment>A resposta ao COMMIT se perdeu com a conexão; as linhas estão na tabela, então o servidor efetivou o lote.</extracomment>
        <translation>A resposta ao COMMIT se perdeu com a conexão; as linhas estão na tabela, então o servidor efetivou o lote.</translation>
    </message>
    <message>
        <source>The answer to the COMMIT was lost with the link; the rows are not in the table, so the server did not commit the batch.</source>
        <extracomment>A resposta ao COMMIT se perdeu com a conexão; as linhas não estão na tabela, então o servidor não efetivou o lote.</extracomment>
        <translation>A resposta ao COMMIT se perdeu com a conexão; as linhas não estão na tabela, então o servidor não efetivou o lote.</translation>
    </message>
    <message>
        <source>the table holds other values in these rows than before and than this run&apos;s</source>
        <extracomment>a tabela tem nessas linhas valores que não são nem os de antes nem os desta execução</extracomment>
        <translation>a tabela tem nessas linhas valores que não são nem os de antes nem os desta execução</translation>
    </message>
    <message>
        <source>Whether rows %1 were written could not be told (%2): check them in the table before repeating.</source>
        <extracomment>Não foi possível saber se as linhas %1 foram gravadas (%2): confira-as na tabela antes de repetir.</extracomment>
        <translation>Não foi possível saber se as linhas %1 foram gravadas (%2): confira-as na tabela antes de repetir.</translation>
    </message>
</context>
</TS>
