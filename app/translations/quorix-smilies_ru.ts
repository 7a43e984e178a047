<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QuorixSmilies</name>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Открыть…</translation>
    </message>
    <message>
        <source>Smiley groups</source>
        <translation>Группы смайлов</translation>
    </message>
    <message>
        <source>Smilies</source>
        <translation>Смайлы</translation>
    </message>
    <message>
        <source>Quorix smilies viewer</source>
        <translation>Просмотр смайлов Quorix</translation>
    </message>
    <message>
        <source>Open the folder of a smilies set</source>
        <translation>Открыть папку набора смайлов</translation>
    </message>
    <message>
        <source>Cannot open the folder &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть папку «%1»: %2</translation>
    </message>
    <message>
        <source>There is no smilies set here: the folder &quot;%1&quot; holds no Smilies_serv.txt.</source>
        <translation>Здесь нет набора смайлов: в папке «%1» нет файла Smilies_serv.txt.</translation>
    </message>
    <message>
        <source>Choose the folder of a set, or drop one on this window.</source>
        <translation>Выберите папку набора или перетащите её в это окно.</translation>
    </message>
    <message>
        <source>Choose a folder…</source>
        <translation>Выбрать папку…</translation>
    </message>
    <message>
        <source>Show the sample set</source>
        <translation>Показать пример</translation>
    </message>
    <message>
        <source>Choose the folder of a set, drop one on this window, or look at the sample set.</source>
        <translation>Выберите папку набора, перетащите её в это окно или посмотрите пример набора.</translation>
    </message>
</context>
</TS>
