<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CColorPage</name>
    <message>
        <source>配色</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>配色対象の項目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>曜日毎に配色を設定する(&amp;E)</source>
        <translation>Colours for &amp;each weekday</translation>
    </message>
    <message>
        <source>選択(&amp;F)...</source>
        <translation>Choose &amp;foreground...</translation>
    </message>
    <message>
        <source>選択(&amp;B)...</source>
        <translation>Choose &amp;background...</translation>
    </message>
    <message>
        <source>用紙</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>月曜</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>火曜</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>水曜</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>木曜</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>金曜</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>土曜</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>日曜</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>(曜日)</source>
        <translation> (weekday)</translation>
    </message>
    <message>
        <source>(日付)</source>
        <translation> (date)</translation>
    </message>
    <message>
        <source>平日(曜日)</source>
        <translation>Working day (weekday)</translation>
    </message>
    <message>
        <source>休日(曜日)</source>
        <translation>Holiday (weekday)</translation>
    </message>
    <message>
        <source>平日(日付)</source>
        <translation>Working day (date)</translation>
    </message>
    <message>
        <source>休日(日付)</source>
        <translation>Holiday (date)</translation>
    </message>
    <message>
        <source>イベント</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>イベント一覧</source>
        <translation>Event list</translation>
    </message>
    <message>
        <source>ユーザー休日</source>
        <translation>Own holiday</translation>
    </message>
</context>
<context>
    <name>CEventEditDialog</name>
    <message>
        <source>イベント編集</source>
        <translation>Edit Event</translation>
    </message>
    <message>
        <source>日付(&amp;D)</source>
        <translation>&amp;Date</translation>
    </message>
    <message>
        <source>タイトル(&amp;T)</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>%1月</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1日</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>CEventListPage</name>
    <message>
        <source>イベント一覧</source>
        <translation>Event list</translation>
    </message>
    <message>
        <source>イベント一覧を描画する(&amp;E)</source>
        <translation>Draw the &amp;event list</translation>
    </message>
    <message>
        <source>祝日を一覧に表示する(&amp;H)</source>
        <translation>List national &amp;holidays</translation>
    </message>
    <message>
        <source>ユーザー休日を一覧に表示する(&amp;K)</source>
        <translation>List own holidays (&amp;K)</translation>
    </message>
    <message>
        <source>一覧の位置(&amp;P)</source>
        <translation>&amp;Position of the list</translation>
    </message>
    <message>
        <source>左端</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右端</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上端</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下端</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>領域幅(&amp;W)</source>
        <translation>&amp;Width</translation>
    </message>
    <message>
        <source>カレンダとの間隔(&amp;S)</source>
        <translation>&amp;Spacing to the calendar</translation>
    </message>
</context>
<context>
    <name>CEventPage</name>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>追加(&amp;A)...</source>
        <translation>&amp;Add...</translation>
    </message>
    <message>
        <source>修正(&amp;E)...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>tavu&apos;s Calendar ヘルプ</source>
        <translation>tavu's Calendar Help</translation>
    </message>
</context>
<context>
    <name>CHolydayPage</name>
    <message>
        <source>休日設定</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>休日設定にする日を押してください。</source>
        <translation>Press the weekdays that are holidays.</translation>
    </message>
    <message>
        <source>月曜日</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>火曜日</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>水曜日</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>木曜日</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>金曜日</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>土曜日</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>日曜日</source>
        <translation>Sunday</translation>
    </message>
</context>
<context>
    <name>CLayoutPage</name>
    <message>
        <source>レイアウト</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>余白設定(&amp;G)</source>
        <translation>Mar&amp;gins</translation>
    </message>
    <message>
        <source>左端</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右端</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上端</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下端</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>配置(&amp;P)</source>
        <translation>&amp;Placement</translation>
    </message>
    <message>
        <source>横の数(&amp;H)</source>
        <translation>&amp;Horizontally</translation>
    </message>
    <message>
        <source>縦の数(&amp;V)</source>
        <translation>&amp;Vertically</translation>
    </message>
    <message>
        <source>12か月分を複数ページで印刷・書き出しする(&amp;Y)</source>
        <translation>Print and export the whole &amp;year over several pages</translation>
    </message>
    <message>
        <source>用紙方向(&amp;O)</source>
        <translation>Paper &amp;orientation</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>横</source>
        <translation>Landscape</translation>
    </message>
</context>
<context>
    <name>CTextElementPage</name>
    <message>
        <source>描画位置(&amp;P)</source>
        <translation>Text &amp;position</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>上端</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>左端</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右端</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>下端</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>高さ(&amp;H)</source>
        <translation>&amp;Height</translation>
    </message>
    <message>
        <source>形式(&amp;S)</source>
        <translation>For&amp;m</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source> (%1で表示)</source>
        <translation> (shown as %1)</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>選択(&amp;F)...</source>
        <translation>Choose &amp;font...</translation>
    </message>
    <message>
        <source>境界線を描画する(&amp;B)</source>
        <translation>Draw a &amp;border</translation>
    </message>
    <message>
        <source>背景色で塗りつぶす(&amp;L)</source>
        <translation>Fi&amp;ll with the background colour</translation>
    </message>
    <message>
        <source>数値を入力してください。</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>整数を入力してください。</source>
        <translation>Please enter a whole number.</translation>
    </message>
    <message>
        <source>%1 から %2 までの整数を入力してください。</source>
        <translation>Please enter a whole number from %1 to %2.</translation>
    </message>
</context>
<context>
    <name>TextElementPage</name>
    <message>
        <source>日付表示</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>日付を描画する(&amp;D)</source>
        <translation>Draw the &amp;dates</translation>
    </message>
    <message>
        <source>月表示</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>月を描画する(&amp;M)</source>
        <translation>Draw the &amp;months</translation>
    </message>
    <message>
        <source>英語</source>
        <translation>English</translation>
    </message>
    <message>
        <source>英語(省略)</source>
        <translation>English (short)</translation>
    </message>
    <message>
        <source>日本語(数字)</source>
        <translation>Japanese (digits)</translation>
    </message>
    <message>
        <source>日本語(漢数字)</source>
        <translation>Japanese (kanji numerals)</translation>
    </message>
    <message>
        <source>日本語(旧漢数字)</source>
        <translation>Japanese (old kanji numerals)</translation>
    </message>
    <message>
        <source>曜日表示</source>
        <translation>Weekdays</translation>
    </message>
    <message>
        <source>曜日を描画する(&amp;W)</source>
        <translation>Draw the &amp;weekdays</translation>
    </message>
    <message>
        <source>日本語(省略)</source>
        <translation>Japanese (short)</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>週の始まり(&amp;T)</source>
        <translation>Week s&amp;tarts on</translation>
    </message>
    <message>
        <source>月曜日</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>火曜日</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>水曜日</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>木曜日</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>金曜日</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>土曜日</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>日曜日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>年表示</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>年を描画する(&amp;Y)</source>
        <translation>Draw the &amp;year</translation>
    </message>
    <message>
        <source>年の始まり(&amp;M)</source>
        <translation>Year starts in &amp;month</translation>
    </message>
    <message>
        <source>%1月</source>
        <translation>Month %1</translation>
    </message>
</context>
</TS>
