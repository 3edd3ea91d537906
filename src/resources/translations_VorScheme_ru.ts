<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>Open Scheme</source>
        <translation>Открыть схему</translation>
    </message>
    <message>
        <source>Save scheme as PNG</source>
        <translation>Сохранить схему в формате PNG</translation>
    </message>
    <message>
        <source>Close Scheme</source>
        <translation>Закрыть Схему</translation>
    </message>
    <message>
        <source>Time step backward</source>
        <translation>Шаг по времени назад</translation>
    </message>
    <message>
        <source>Time step forward</source>
        <translation>Шаг по времени вперед</translation>
    </message>
    <message>
        <source>Time current update</source>
        <translation>Обновить за текущее время</translation>
    </message>
    <message>
        <source>Auto update</source>
        <translation>Автоматическое обновление</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Scale Increase</source>
        <translation>Масштаб увеличить</translation>
    </message>
    <message>
        <source>Scale Decrease</source>
        <translation>Масштаб уменьшить</translation>
    </message>
    <message>
        <source>Wheel Up</source>
        <translation>Прокрутка вверх</translation>
    </message>
    <message>
        <source>Wheel Down</source>
        <translation>Прокрутка вниз</translation>
    </message>
    <message>
        <source>Scale 1:1</source>
        <translation>Масштаб 1:1</translation>
    </message>
    <message>
        <source>Video wall</source>
        <translation>Видеостена</translation>
    </message>
    <message>
        <source>Open Scheme in videowall</source>
        <translation>Открыть схему на видеостене</translation>
    </message>
    <message>
        <source>Open scheme whole screen</source>
        <translation>Открыть схему на весь экран</translation>
    </message>
    <message>
        <source>Acknowleage</source>
        <translation>Квитировать</translation>
    </message>
    <message>
        <source>Acknowleage all</source>
        <translation>Квитировать все</translation>
    </message>
    <message>
        <source>Scheme of Composite...</source>
        <translation>Схема композита присоединения...</translation>
    </message>
    <message>
        <source>Scheme of Composite TP...</source>
        <translation>Схема композита ТП...</translation>
    </message>
    <message>
        <source>Close Composite Dialog</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Show/hide podpis</source>
        <translation>Показать.спрятать подпись</translation>
    </message>
    <message>
        <source>Passport of properties...</source>
        <translation>Паспорт свойств...</translation>
    </message>
    <message>
        <source>Topology Ground</source>
        <translation>Отображение заземленных и обесточенных участков схемы</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Навигатор по схеме</translation>
    </message>
    <message>
        <source>View system style of scheme</source>
        <translation>Просмотр системных стилей схемы (файл default.ZStyle)</translation>
    </message>
    <message>
        <source>Detail Levels</source>
        <translation>Уровни детализации</translation>
    </message>
    <message>
        <source>Scheme background</source>
        <translation>Цвет фона схемы</translation>
    </message>
    <message>
        <source>Scheme Print...</source>
        <translation>Печать схемы...</translation>
    </message>
    <message>
        <source>Search objects</source>
        <translation>Поиск объекта на схеме</translation>
    </message>
    <message>
        <source>ToolBar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>Delete temporary equipment</source>
        <translation>Снять временный элемент</translation>
    </message>
    <message>
        <source>Set Portable Ground...</source>
        <translation>Установить заземление...</translation>
    </message>
    <message>
        <source>Set Shunt...</source>
        <translation>Установить шунт...</translation>
    </message>
    <message>
        <source>Set Peremichka KA...</source>
        <translation>Установить перемычку между КА...</translation>
    </message>
    <message>
        <source>Set Peremichka Bus...</source>
        <translation>Установить перемычку между шинами...</translation>
    </message>
    <message>
        <source>Set Peremichka Line...</source>
        <translation>Установить перемычку между линиями...</translation>
    </message>
    <message>
        <source>Set Line Cut...</source>
        <translation>Установить разрыв линии...</translation>
    </message>
    <message>
        <source>Set Line Bulch...</source>
        <translation>Отболтировать...</translation>
    </message>
    <message>
        <source>Set Insulating Cap...</source>
        <translation>Установить изолирующий колпак...</translation>
    </message>
    <message>
        <source>Set Portable Generator...</source>
        <translation>Установить мобильный генератор...</translation>
    </message>
    <message>
        <source>Scheme time :</source>
        <translation>Время схемы :</translation>
    </message>
    <message>
        <source>Images (*.xsde_)</source>
        <translation>Файлы схем (*.xsde_)</translation>
    </message>
    <message>
        <source>Open Scheme File</source>
        <translation>Открыть файл схемы</translation>
    </message>
    <message>
        <source>Scheme Files (*.xsde_)</source>
        <translation>Файлы схем (*.xsde_)</translation>
    </message>
    <message>
        <source>Scheme Files (*.xml)</source>
        <translation>Файлы схем (*.xml)</translation>
    </message>
    <message>
        <source>Detail levels</source>
        <translation>Уровни детализации</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Уровни</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>List of filtered objects</source>
        <translation>Список отобранных объектов</translation>
    </message>
    <message>
        <source>Disp Name</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Ид</translation>
    </message>
    <message>
        <source>Scheme Time</source>
        <translation>Время схемы</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Дата :</translation>
    </message>
    <message>
        <source>Time :</source>
        <translation>Время :</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Текущее</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Listing Step</source>
        <translation>Шаг листания</translation>
    </message>
    <message>
        <source>Days : </source>
        <translation>Сутки :</translation>
    </message>
    <message>
        <source>Hours : </source>
        <translation>Часы :</translation>
    </message>
    <message>
        <source>Minutes : </source>
        <translation>Минуты :</translation>
    </message>
    <message>
        <source>Seconds : </source>
        <translation>Секунды :</translation>
    </message>
    <message>
        <source>Set mark</source>
        <translation>Установить пометку</translation>
    </message>
    <message>
        <source>Name Mark</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>List of marks: </source>
        <translation>Список пометок:</translation>
    </message>
    <message>
        <source>Text: </source>
        <translation>Текст:</translation>
    </message>
    <message>
        <source>Comment: </source>
        <translation>Примечание:</translation>
    </message>
    <message>
        <source>Equipment: </source>
        <translation>Оборудование:</translation>
    </message>
</context>
<context>
    <name>CVorSchemeView</name>
    <message>
        <source>Temporary Equipments</source>
        <translation>Временный элемент</translation>
    </message>
</context>
<context>
    <name>CPopTempEquipDialog</name>
    <message>
        <source> and </source>
        <translation> и </translation>
    </message>
    <message>
        <source>(%1 km)</source>
        <translation>(%1 км)</translation>
    </message>
    <message>
        <source>km</source>
        <translation>км</translation>
    </message>
    <message>
        <source>Line Cut</source>
        <translation>Разрыв линии</translation>
    </message>
    <message>
        <source>Equipment is not selected</source>
        <translation>Оборудование не выбрано</translation>
    </message>
    <message>
        <source>Select equipment</source>
        <translation>Выбрать элемент</translation>
    </message>
    <message>
        <source>Clear equipment</source>
        <translation>Очистка поля выбранного учитываемого оборудования</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Set Temporary Equipment Dialog</source>
        <translation>Установить временный элемент</translation>
    </message>
    <message>
        <source>Set to</source>
        <translation>Подключить к  </translation>
    </message>
    <message>
        <source>from place</source>
        <translation> со стороны </translation>
    </message>
    <message>
        <source>Set Shunt to </source>
        <translation>Установить шунт на </translation>
    </message>
    <message>
        <source>Set generator to bus</source>
        <translation>Установить генератор на шину </translation>
    </message>
    <message>
        <source>Set portable ground to bus</source>
        <translation>Установить переносное заземление на шину</translation>
    </message>
    <message>
        <source>Bulch place</source>
        <translation>Отболтировать  </translation>
    </message>
    <message>
        <source>Set peremichka between buses</source>
        <translation>Установить перемычку между шинами</translation>
    </message>
    <message>
        <source>Set peremichka between lines</source>
        <translation>Установить перемычку между линиями</translation>
    </message>
    <message>
        <source>Set Portable Ground from side</source>
        <translation>Установить заземление со стороны</translation>
    </message>
    <message>
        <source>PZ for line cut from </source>
        <translation>Установить заземление со стороны</translation>
    </message>
    <message>
        <source>Wrong distance! Line segment length</source>
        <translation>Неправильно задано расстояние! Длина линии равна</translation>
    </message>
</context>
<context>
    <name>CTempEquipOfOrganizations_Tree</name>
    <message>
        <source>NameTE</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>Inventory number</source>
        <translation>Инвентарный номер</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Серийный номер</translation>
    </message>
</context>
<context>
    <name>CTempEquipOfOrganizations_Dialog</name>
    <message>
        <source>TE Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>CTempEquip_Table</name>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>TypeTE</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>NameTE</source>
        <translation>Наименование</translation>
    </message>
    <message>
        <source>DateTimeTE</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Ustanovil</source>
        <translation>Установил</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
</context>
<context>
    <name>CPopDeleteTempEquipDialog</name>
    <message>
        <source>Delete temporary equipment</source>
        <translation>Снять временный элемент</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TTempEquipLook</name>
    <message>
        <source>Portable Ground</source>
        <translation>Переносное заземление</translation>
    </message>
    <message>
        <source>Shunt</source>
        <translation>Шунт</translation>
    </message>
    <message>
        <source>Peremichka KA</source>
        <translation>Перемычка между двумя КА</translation>
    </message>
    <message>
        <source>Peremichka Bus</source>
        <translation>Перемычка между двумя шинами</translation>
    </message>
    <message>
        <source>Peremichka Line</source>
        <translation>Перемычка между двумя линиями</translation>
    </message>
    <message>
        <source>Line Cut</source>
        <translation>Разрыв линии</translation>
    </message>
    <message>
        <source>Line Bulch</source>
        <translation>Отбалчивание/прибалчивание линий</translation>
    </message>
    <message>
        <source>Insulating Cap</source>
        <translation>Колпак изолирующий</translation>
    </message>
    <message>
        <source>Portable Generator</source>
        <translation>Мобильный генератор</translation>
    </message>
</context>
</TS>
