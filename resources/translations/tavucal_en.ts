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
        <translation>tavu&apos;s Calendar Help</translation>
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
    <name>CIcalImportDialog</name>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>iCalendar の読み込み</source>
        <translation>Import iCalendar</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>カレンダー「%1」(%2)</source>
        <translation>the calendar “%1” (%2)</translation>
    </message>
    <message>
        <source>%1 の予定のうち、%2に入る日です。読み込む行に印を付けてください。</source>
        <translation>Days of the events in %1 that fall in %2. Tick the lines to import.</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>題名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>繰り返し</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>読み込み先</source>
        <translation>Goes to</translation>
    </message>
    <message>
        <source>この日の記録</source>
        <translation>Record on that date</translation>
    </message>
    <message>
        <source>すべて選ぶ(&amp;A)</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>すべて外す(&amp;N)</source>
        <translation>Select &amp;none</translation>
    </message>
    <message>
        <source>読み込み先 (ファイルが指定していない予定)</source>
        <translation>Import into (for events the file does not assign)</translation>
    </message>
    <message>
        <source>イベント(&amp;E)</source>
        <translation>&amp;Events</translation>
    </message>
    <message>
        <source>ユーザー休日(&amp;H)</source>
        <translation>Own &amp;holidays</translation>
    </message>
    <message>
        <source>いまの記録を残す(&amp;K)</source>
        <translation>&amp;Keep the record there</translation>
    </message>
    <message>
        <source>読み込む予定に置き換える(&amp;R)</source>
        <translation>&amp;Replace it with the imported one</translation>
    </message>
    <message>
        <source>題名をつなげる (A・B)(&amp;J)</source>
        <translation>&amp;Join the titles (A・B)</translation>
    </message>
    <message>
        <source>読み込めなかった予定:</source>
        <translation>Events that could not be read:</translation>
    </message>
    <message>
        <source>読み込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>毎年</source>
        <translation>Every year</translation>
    </message>
    <message>
        <source>すでに記録のある日 (%1 日) の扱い</source>
        <translation>Dates that already have a record (%1)</translation>
    </message>
    <message>
        <source>%1 日分のうち %2 日分を読み込みます。</source>
        <translation>%2 of %1 days will be imported. </translation>
    </message>
    <message>
        <source>期間外の予定 %1 件</source>
        <translation>%1 events outside the months shown</translation>
    </message>
    <message>
        <source>取り消された予定 %1 件</source>
        <translation>%1 cancelled events</translation>
    </message>
    <message>
        <source>読み込めなかった予定 %1 件</source>
        <translation>%1 events that could not be read</translation>
    </message>
    <message>
        <source>読み込まないもの: %1。</source>
        <translation>Left out: %1.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>イベント</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>ユーザー休日</source>
        <translation>Own holidays</translation>
    </message>
    <message>
        <source>%1月%2日</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>%1年%2月%3日 (%4)</source>
        <translation>%2/%3/%1 (%4)</translation>
    </message>
    <message>
        <source>%1年1月から12月まで</source>
        <translation>January to December %1</translation>
    </message>
    <message>
        <source>%1年%2月から%3年%4月まで</source>
        <translation>%2/%1 to %4/%3</translation>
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
