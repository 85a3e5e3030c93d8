<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>About</name>
    <message>
        <source>Noto Sans/Serif CJK JP (フォント)</source>
        <translation>Noto Sans/Serif CJK JP (fonts)</translation>
    </message>
    <message>
        <source>IPA フォント</source>
        <translation>IPA fonts</translation>
    </message>
    <message>
        <source>Liberation フォント</source>
        <translation>Liberation fonts</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1&lt;br&gt;MIT ライセンスで配布しています。&lt;/p&gt;&lt;p&gt;次のソフトウェアを使っています:&lt;/p&gt;&lt;table&gt;</source>
        <translation>&lt;p&gt;%1&lt;br&gt;Distributed under the MIT licence.&lt;/p&gt;&lt;p&gt;The program uses:&lt;/p&gt;&lt;table&gt;</translation>
    </message>
    <message>
        <source>バージョン情報 (tavu&apos;s Calendar)</source>
        <translation>About tavu&apos;s Calendar</translation>
    </message>
</context>
<context>
    <name>Almanac</name>
    <message>
        <source>大安</source>
        <translation>Taian</translation>
    </message>
    <message>
        <source>赤口</source>
        <translation>Shakku</translation>
    </message>
    <message>
        <source>先勝</source>
        <translation>Sensho</translation>
    </message>
    <message>
        <source>友引</source>
        <translation>Tomobiki</translation>
    </message>
    <message>
        <source>先負</source>
        <translation>Senbu</translation>
    </message>
    <message>
        <source>仏滅</source>
        <translation>Butsumetsu</translation>
    </message>
    <message>
        <source>春分</source>
        <translation>Spring Equinox</translation>
    </message>
    <message>
        <source>清明</source>
        <translation>Clear and Bright</translation>
    </message>
    <message>
        <source>穀雨</source>
        <translation>Grain Rain</translation>
    </message>
    <message>
        <source>立夏</source>
        <translation>Start of Summer</translation>
    </message>
    <message>
        <source>小満</source>
        <translation>Grain Buds</translation>
    </message>
    <message>
        <source>芒種</source>
        <translation>Grain in Ear</translation>
    </message>
    <message>
        <source>夏至</source>
        <translation>Summer Solstice</translation>
    </message>
    <message>
        <source>小暑</source>
        <translation>Minor Heat</translation>
    </message>
    <message>
        <source>大暑</source>
        <translation>Major Heat</translation>
    </message>
    <message>
        <source>立秋</source>
        <translation>Start of Autumn</translation>
    </message>
    <message>
        <source>処暑</source>
        <translation>End of Heat</translation>
    </message>
    <message>
        <source>白露</source>
        <translation>White Dew</translation>
    </message>
    <message>
        <source>秋分</source>
        <translation>Autumn Equinox</translation>
    </message>
    <message>
        <source>寒露</source>
        <translation>Cold Dew</translation>
    </message>
    <message>
        <source>霜降</source>
        <translation>Frost Descent</translation>
    </message>
    <message>
        <source>立冬</source>
        <translation>Start of Winter</translation>
    </message>
    <message>
        <source>小雪</source>
        <translation>Minor Snow</translation>
    </message>
    <message>
        <source>大雪</source>
        <translation>Major Snow</translation>
    </message>
    <message>
        <source>冬至</source>
        <translation>Winter Solstice</translation>
    </message>
    <message>
        <source>小寒</source>
        <translation>Minor Cold</translation>
    </message>
    <message>
        <source>大寒</source>
        <translation>Major Cold</translation>
    </message>
    <message>
        <source>立春</source>
        <translation>Start of Spring</translation>
    </message>
    <message>
        <source>雨水</source>
        <translation>Rain Water</translation>
    </message>
    <message>
        <source>啓蟄</source>
        <translation>Awakening of Insects</translation>
    </message>
    <message>
        <source>節分</source>
        <translation>Setsubun</translation>
    </message>
    <message>
        <source>彼岸の入り</source>
        <translation>Start of Higan</translation>
    </message>
    <message>
        <source>彼岸明け</source>
        <translation>End of Higan</translation>
    </message>
    <message>
        <source>社日</source>
        <translation>Shanichi</translation>
    </message>
    <message>
        <source>八十八夜</source>
        <translation>88th Night</translation>
    </message>
    <message>
        <source>入梅</source>
        <translation>Start of the Rainy Season</translation>
    </message>
    <message>
        <source>半夏生</source>
        <translation>Hangesho</translation>
    </message>
    <message>
        <source>土用の入り</source>
        <translation>Start of Doyo</translation>
    </message>
    <message>
        <source>二百十日</source>
        <translation>210th Day</translation>
    </message>
    <message>
        <source>二百二十日</source>
        <translation>220th Day</translation>
    </message>
    <message>
        <source>新月</source>
        <translation>New Moon</translation>
    </message>
    <message>
        <source>上弦</source>
        <translation>First Quarter</translation>
    </message>
    <message>
        <source>満月</source>
        <translation>Full Moon</translation>
    </message>
    <message>
        <source>下弦</source>
        <translation>Last Quarter</translation>
    </message>
    <message>
        <source>甲</source>
        <translation>kinoe</translation>
    </message>
    <message>
        <source>乙</source>
        <translation>kinoto</translation>
    </message>
    <message>
        <source>丙</source>
        <translation>hinoe</translation>
    </message>
    <message>
        <source>丁</source>
        <translation>hinoto</translation>
    </message>
    <message>
        <source>戊</source>
        <translation>tsuchinoe</translation>
    </message>
    <message>
        <source>己</source>
        <translation>tsuchinoto</translation>
    </message>
    <message>
        <source>庚</source>
        <translation>kanoe</translation>
    </message>
    <message>
        <source>辛</source>
        <translation>kanoto</translation>
    </message>
    <message>
        <source>壬</source>
        <translation>mizunoe</translation>
    </message>
    <message>
        <source>癸</source>
        <translation>mizunoto</translation>
    </message>
    <message>
        <source>子</source>
        <translation>ne</translation>
    </message>
    <message>
        <source>丑</source>
        <translation>ushi</translation>
    </message>
    <message>
        <source>寅</source>
        <translation>tora</translation>
    </message>
    <message>
        <source>卯</source>
        <translation>u</translation>
    </message>
    <message>
        <source>辰</source>
        <translation>tatsu</translation>
    </message>
    <message>
        <source>巳</source>
        <translation>mi</translation>
    </message>
    <message>
        <source>午</source>
        <translation>uma</translation>
    </message>
    <message>
        <source>未</source>
        <translation>hitsuji</translation>
    </message>
    <message>
        <source>申</source>
        <translation>saru</translation>
    </message>
    <message>
        <source>酉</source>
        <translation>tori</translation>
    </message>
    <message>
        <source>戌</source>
        <translation>inu</translation>
    </message>
    <message>
        <source>亥</source>
        <translation>i</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1-%2</translation>
    </message>
    <message>
        <source>旧閏%1/%2</source>
        <translation>lunar leap %1/%2</translation>
    </message>
    <message>
        <source>旧%1/%2</source>
        <translation>lunar %1/%2</translation>
    </message>
    <message>
        <source>月齢%1</source>
        <translation>moon age %1</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>用紙の大きさが変わりました。デザイン (余白、帯、一覧、文字) を用紙に合わせて %1 % に拡大・縮小しますか?</source>
        <translation>The paper&apos;s size has changed. Scale the design (margins, bands, list and text) to %1 % to fit the paper?</translation>
    </message>
    <message>
        <source>用紙に合わせる</source>
        <translation>Fit to Paper</translation>
    </message>
    <message>
        <source>プリンタ「%1」の用紙を使います。</source>
        <translation>The page is on the paper of the printer “%1”.</translation>
    </message>
    <message>
        <source>印刷サーバーに接続できないため、用紙は A4 のままです (%1)。</source>
        <translation>The print server cannot be reached, so the page stays on A4 (%1).</translation>
    </message>
    <message>
        <source>通常使うプリンタがないため、用紙は A4 のままです (プリンタの設定で選べます)。</source>
        <translation>There is no default printer, so the page stays on A4 (choose one in the printer setup).</translation>
    </message>
    <message>
        <source>プリンタがないため、PDF ファイルの A4 を使います。</source>
        <translation>There is no printer: the page is on A4 and prints to PDF files.</translation>
    </message>
    <message>
        <source>プリンタの用紙を問い合わせています。答えがあるまでページは A4 です。</source>
        <translation>Asking the printer for its paper; the page is on A4 until it answers.</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>用紙方向</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>「%1」</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>「%1」(%2)</source>
        <translation>“%1” (%2)</translation>
    </message>
    <message>
        <source>写真%1のファイルが見つからないか読めません。ページには空の枠と名前を示します。</source>
        <translation>These pictures are missing or cannot be read: %1. The page shows an empty marked box with the name in their place.</translation>
    </message>
    <message>
        <source>「%1」%2 ppi</source>
        <translation>“%1” %2 ppi</translation>
    </message>
    <message>
        <source>写真%1は置いた大きさで 300 ppi に満たず、印刷が粗くなります。</source>
        <translation>These pictures are under 300 ppi at their placed size and will print coarse: %1.</translation>
    </message>
    <message>
        <source>(設定の「写真」で選び直せます)</source>
        <translation>(Choose them again on the Pictures page of the settings.)</translation>
    </message>
</context>
<context>
    <name>CAlmanacPage</name>
    <message>
        <source>暦注</source>
        <translation>Almanac</translation>
    </message>
    <message>
        <source>暦注を描画する(&amp;A)</source>
        <translation>&amp;Draw the almanac notes</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>文字色(&amp;C)...</source>
        <translation>Text &amp;colour...</translation>
    </message>
    <message>
        <source>表示する暦注(&amp;N)</source>
        <translation>&amp;Notes shown</translation>
    </message>
    <message>
        <source>六曜</source>
        <translation>Rokuyo (six-day cycle)</translation>
    </message>
    <message>
        <source>旧暦の日付</source>
        <translation>Lunisolar date</translation>
    </message>
    <message>
        <source>二十四節気</source>
        <translation>24 solar terms</translation>
    </message>
    <message>
        <source>雑節</source>
        <translation>Seasonal days (zassetsu)</translation>
    </message>
    <message>
        <source>日の干支</source>
        <translation>Sexagenary sign of the day</translation>
    </message>
    <message>
        <source>月の満ち欠け (新月・上弦・満月・下弦)</source>
        <translation>Moon phases (new, first quarter, full, last quarter)</translation>
    </message>
    <message>
        <source>月齢</source>
        <translation>Moon age</translation>
    </message>
    <message>
        <source>旧暦の形式(&amp;S)</source>
        <translation>Lunisolar date &amp;style</translation>
    </message>
    <message>
        <source>旧3/15</source>
        <translation>旧3/15</translation>
    </message>
    <message>
        <source>旧三月十五日</source>
        <translation>旧三月十五日</translation>
    </message>
    <message>
        <source>日だけ (15)</source>
        <translation>Day only (15)</translation>
    </message>
    <message>
        <source>年表示に年の干支を添える (2027年 丁未)(&amp;Y)</source>
        <translation>Add the &amp;year&apos;s sexagenary sign to the year title (2027 丁未)</translation>
    </message>
</context>
<context>
    <name>CCategoryDialog</name>
    <message>
        <source>予定の分類</source>
        <translation>Event Kinds</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>文字色(&amp;F)...</source>
        <translation>&amp;Foreground...</translation>
    </message>
    <message>
        <source>背景色(&amp;B)...</source>
        <translation>&amp;Background...</translation>
    </message>
    <message>
        <source>新しい分類</source>
        <translation>New kind</translation>
    </message>
</context>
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
    <name>CDayPage</name>
    <message>
        <source>日付の枠</source>
        <translation>Day cells</translation>
    </message>
    <message>
        <source>大きな枠に祝日名と予定を書く(&amp;N)</source>
        <translation>&amp;Name holidays and events in large cells</translation>
    </message>
    <message>
        <source>書き込み欄に罫線を引く(&amp;R)</source>
        <translation>&amp;Ruled lines in the writing space</translation>
    </message>
    <message>
        <source>予定のある祝日も祝日の色にする(&amp;W)</source>
        <translation>Holidays keep their colour &amp;when an event falls on them</translation>
    </message>
    <message>
        <source>空いた枠に前後の月の日を薄く表示する(&amp;M)</source>
        <translation>Show the neighbouring &amp;months’ days in empty cells</translation>
    </message>
    <message>
        <source>23日と30日、24日と31日を一つの枠に入れ、6段目を作らない(&amp;S)</source>
        <translation>&amp;Share a cell between the 23rd and 30th, the 24th and 31st, so that no month needs a sixth row</translation>
    </message>
    <message>
        <source>左に週番号 (ISO 8601) の列を置く(&amp;I)</source>
        <translation>A column of &amp;ISO 8601 week numbers on the left</translation>
    </message>
    <message>
        <source>空いた枠に前月と翌月の小さなカレンダーを入れる(&amp;X)</source>
        <translation>Small calendars of the previous and ne&amp;xt months in spare cells</translation>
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
    <message>
        <source>この年だけ(&amp;O)</source>
        <translation>&amp;Only this year</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>日数(&amp;N)</source>
        <translation>&amp;Number of days</translation>
    </message>
    <message>
        <source>日間</source>
        <translation> days</translation>
    </message>
    <message>
        <source>分類(&amp;K)</source>
        <translation>&amp;Kind</translation>
    </message>
    <message>
        <source>独自の色(&amp;C)</source>
        <translation>Own &amp;colours</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>文字色(&amp;F)...</source>
        <translation>&amp;Foreground...</translation>
    </message>
    <message>
        <source>背景色(&amp;B)...</source>
        <translation>&amp;Background...</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>CEventListPage</name>
    <message>
        <source>節気と雑節を一覧に表示する(&amp;T)</source>
        <translation>List the solar &amp;terms and seasonal days</translation>
    </message>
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
        <translation>List own holi&amp;days</translation>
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
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>修正(&amp;E)...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>イベント登録</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>分類(&amp;K)...</source>
        <translation>&amp;Kinds...</translation>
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
    <name>CHolidayPage</name>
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
        <source>読み込めたが、書かれたとおりには読めなかったところ:</source>
        <translation>Imported, but not read exactly as written:</translation>
    </message>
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
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>カレンダー「%1」(%2)</source>
        <translation>calendar &quot;%1&quot; (%2)</translation>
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
        <translation>Into</translation>
    </message>
    <message>
        <source>すべて選ぶ(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>すべて外す(&amp;N)</source>
        <translation>Select &amp;None</translation>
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
        <translation>&amp;Keep the record there is</translation>
    </message>
    <message>
        <source>読み込む予定に置き換える(&amp;R)</source>
        <translation>&amp;Replace it with the imported event</translation>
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
        <translation>every year</translation>
    </message>
    <message>
        <source>期間外の予定 %1 件</source>
        <translation>%1 outside the period</translation>
    </message>
    <message>
        <source>取り消された予定 %1 件</source>
        <translation>%1 cancelled</translation>
    </message>
    <message>
        <source>読み込めなかった予定 %1 件</source>
        <translation>%1 unreadable</translation>
    </message>
    <message>
        <source>%1読み込まないもの: %2。</source>
        <translation>%1 Left out: %2.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>イベント</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>ユーザー休日</source>
        <translation>Own holiday</translation>
    </message>
    <message>
        <source>%1月%2日</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>%1年%2月%3日 (%4)</source>
        <translation>%1-%2-%3 (%4)</translation>
    </message>
    <message>
        <source>%1年1月から12月まで</source>
        <translation>January to December %1</translation>
    </message>
    <message>
        <source>%1年%2月から%3年%4月まで</source>
        <translation>%2/%1 to %4/%3</translation>
    </message>
    <message>
        <source>%1〜%2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1 の予定のうち、%2にかかるものです。読み込む行に印を付けてください。</source>
        <translation>The events of %1 that fall in %2. Tick the rows to import.</translation>
    </message>
    <message>
        <source>重なる記録</source>
        <translation>Records met</translation>
    </message>
    <message>
        <source>すでに記録のある日にかかる予定 (%1 件) の扱い</source>
        <translation>Events on days that already have a record (%1)</translation>
    </message>
    <message>
        <source>%1 件のうち %2 件を読み込みます。</source>
        <translation>%2 of %1 will be imported.</translation>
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
    <name>CNameBlockPage</name>
    <message>
        <source>名入れ</source>
        <translation>Name block</translation>
    </message>
    <message>
        <source>名入れの行 (空の行は詰めます)</source>
        <translation>Lines of the name block (empty lines take no room)</translation>
    </message>
    <message>
        <source>1行目(&amp;1)</source>
        <translation>Line &amp;1</translation>
    </message>
    <message>
        <source>2行目(&amp;2)</source>
        <translation>Line &amp;2</translation>
    </message>
    <message>
        <source>3行目(&amp;3)</source>
        <translation>Line &amp;3</translation>
    </message>
    <message>
        <source>4行目(&amp;4)</source>
        <translation>Line &amp;4</translation>
    </message>
    <message>
        <source>5行目(&amp;5)</source>
        <translation>Line &amp;5</translation>
    </message>
    <message>
        <source>6行目(&amp;6)</source>
        <translation>Line &amp;6</translation>
    </message>
    <message>
        <source>フォント...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>文字色(&amp;C)...</source>
        <translation>Text &amp;colour...</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>グリッドの下 (下の余白)(&amp;B)</source>
        <translation>&amp;Below the grid (bottom margin)</translation>
    </message>
    <message>
        <source>グリッドの上 (上の余白)(&amp;A)</source>
        <translation>Abo&amp;ve the grid (top margin)</translation>
    </message>
    <message>
        <source>用紙の左上からの位置で指定(&amp;M)</source>
        <translation>By &amp;millimetres from the paper&apos;s top left</translation>
    </message>
    <message>
        <source>左端から(&amp;X)</source>
        <translation>From the left (&amp;X)</translation>
    </message>
    <message>
        <source>グリッドとの間隔(&amp;Y)</source>
        <translation>Gap to the grid (&amp;Y)</translation>
    </message>
    <message>
        <source>幅(&amp;W)</source>
        <translation>&amp;Width</translation>
    </message>
    <message>
        <source>高さ(&amp;H)</source>
        <translation>&amp;Height</translation>
    </message>
    <message>
        <source>高さ 0 mm は余白いっぱい (用紙の端から 2 mm まで)</source>
        <translation>A height of 0 mm fills the margin (to 2 mm from the paper&apos;s edge)</translation>
    </message>
    <message>
        <source>行の揃え</source>
        <translation>Line alignment</translation>
    </message>
    <message>
        <source>左揃え(&amp;L)</source>
        <translation>&amp;Left</translation>
    </message>
    <message>
        <source>中央揃え(&amp;E)</source>
        <translation>C&amp;entre</translation>
    </message>
    <message>
        <source>右揃え(&amp;R)</source>
        <translation>&amp;Right</translation>
    </message>
    <message>
        <source>上端から(&amp;Y)</source>
        <translation>From the top (&amp;Y)</translation>
    </message>
</context>
<context>
    <name>CPictureElementDialog</name>
    <message>
        <source>写真の配置</source>
        <translation>Picture placement</translation>
    </message>
    <message>
        <source>写真(&amp;P)</source>
        <translation>&amp;Picture</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>写真の帯の中(&amp;B)</source>
        <translation>In the picture &amp;band</translation>
    </message>
    <message>
        <source>用紙の左上からの位置で指定(&amp;M)</source>
        <translation>By &amp;millimetres from the paper&apos;s top left</translation>
    </message>
    <message>
        <source>左端から(&amp;X)</source>
        <translation>From the left (&amp;X)</translation>
    </message>
    <message>
        <source>上端から(&amp;Y)</source>
        <translation>From the top (&amp;Y)</translation>
    </message>
    <message>
        <source>幅(&amp;W)</source>
        <translation>&amp;Width</translation>
    </message>
    <message>
        <source>高さ(&amp;H)</source>
        <translation>&amp;Height</translation>
    </message>
    <message>
        <source>切り抜きの中心 横 %(&amp;C)</source>
        <translation>&amp;Crop centre across %</translation>
    </message>
    <message>
        <source>切り抜きの中心 縦 %(&amp;V)</source>
        <translation>Crop centre down % (&amp;V)</translation>
    </message>
    <message>
        <source>描くページ(&amp;G)</source>
        <translation>On pa&amp;ge</translation>
    </message>
    <message>
        <source>すべてのページ</source>
        <translation>Every page</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>写真のファイルを選んでください。</source>
        <translation>Choose the picture&apos;s file.</translation>
    </message>
    <message>
        <source>幅と高さは 0 mm より大きくしてください。</source>
        <translation>Make the width and the height larger than 0 mm.</translation>
    </message>
</context>
<context>
    <name>CPicturePage</name>
    <message>
        <source>写真</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>写真の帯</source>
        <translation>Picture band</translation>
    </message>
    <message>
        <source>グリッドの上(&amp;A)</source>
        <translation>Abo&amp;ve the grid</translation>
    </message>
    <message>
        <source>グリッドの下(&amp;B)</source>
        <translation>&amp;Below the grid</translation>
    </message>
    <message>
        <source>高さ (0: 帯なし)(&amp;H)</source>
        <translation>&amp;Height (0: no band)</translation>
    </message>
    <message>
        <source>グリッドとの間隔(&amp;G)</source>
        <translation>&amp;Gap to the grid</translation>
    </message>
    <message>
        <source>帯の写真 (すべてのページ)</source>
        <translation>The band&apos;s picture (every page)</translation>
    </message>
    <message>
        <source>写真(&amp;P)</source>
        <translation>&amp;Picture</translation>
    </message>
    <message>
        <source>切り抜きの中心 横 %(&amp;X)</source>
        <translation>Crop centre across % (&amp;X)</translation>
    </message>
    <message>
        <source>切り抜きの中心 縦 %(&amp;Y)</source>
        <translation>Crop centre down % (&amp;Y)</translation>
    </message>
    <message>
        <source>ページごとの帯の写真 (ない所は上の写真)</source>
        <translation>The band&apos;s picture per page (the one above where none is given)</translation>
    </message>
    <message>
        <source>ファイルを追加(&amp;I)...</source>
        <translation>Add f&amp;iles...</translation>
    </message>
    <message>
        <source>フォルダから(&amp;D)...</source>
        <translation>From a fol&amp;der...</translation>
    </message>
    <message>
        <source>削除(&amp;R)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>そのほかの写真</source>
        <translation>Further pictures</translation>
    </message>
    <message>
        <source>追加(&amp;N)...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>編集(&amp;E)...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>削除(&amp;L)</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <source>表紙</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>表紙のページを付ける(&amp;V)</source>
        <translation>Add a &amp;front cover page</translation>
    </message>
    <message>
        <source>表紙の写真(&amp;C)</source>
        <translation>&amp;Cover picture</translation>
    </message>
    <message>
        <source>表紙の題 (空: 年表示)(&amp;W)</source>
        <translation>Cover title (empty: the year&apos;s title) (&amp;W)</translation>
    </message>
    <message>
        <source>名入れのロゴ(&amp;O)</source>
        <translation>Name block&apos;s l&amp;ogo</translation>
    </message>
    <message>
        <source>写真のデータをカレンダー ファイルに埋め込む(&amp;M)</source>
        <translation>E&amp;mbed the pictures in the calendar file</translation>
    </message>
    <message>
        <source>入稿や受け渡しのためにファイルだけで写真が揃います。ファイルは写真の分だけ大きくなります。</source>
        <translation>The file alone then carries its pictures, for a print shop or another computer; it grows by the pictures&apos; size.</translation>
    </message>
    <message>
        <source>%1 ページ: %2</source>
        <translation>Page %1: %2</translation>
    </message>
    <message>
        <source>帯の中</source>
        <translation>in the band</translation>
    </message>
    <message>
        <source>左 %1 上 %2 幅 %3 高さ %4 mm</source>
        <translation>left %1 top %2 width %3 height %4 mm</translation>
    </message>
    <message>
        <source>すべてのページ</source>
        <translation>Every page</translation>
    </message>
    <message>
        <source>%1 ページ</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>ページの写真を選ぶ</source>
        <translation>Choose a page&apos;s picture</translation>
    </message>
    <message>
        <source>写真のフォルダを選ぶ</source>
        <translation>Choose the folder of pictures</translation>
    </message>
</context>
<context>
    <name>CPressExportDialog</name>
    <message>
        <source>入稿用 PDF</source>
        <translation>Press PDF</translation>
    </message>
    <message>
        <source>なし (RGB、Qt の PDF)</source>
        <translation>None (RGB, Qt&apos;s PDF)</translation>
    </message>
    <message>
        <source>PDF/X-1a (CMYK、透明なし)</source>
        <translation>PDF/X-1a (CMYK, no transparency)</translation>
    </message>
    <message>
        <source>PDF/X-4 (CMYK)</source>
        <translation>PDF/X-4 (CMYK)</translation>
    </message>
    <message>
        <source>塗り足し(&amp;B):</source>
        <translation>&amp;Bleed:</translation>
    </message>
    <message>
        <source>PDF/X(&amp;X):</source>
        <translation>PDF/&amp;X:</translation>
    </message>
</context>
<context>
    <name>CTextElementPage</name>
    <message>
        <source>高さ(&amp;H)</source>
        <translation>&amp;Height</translation>
    </message>
    <message>
        <source>形式(&amp;S)</source>
        <translation>&amp;Style</translation>
    </message>
</context>
<context>
    <name>CalendarView</name>
    <message>
        <source>表紙</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>%1 / %2 ページ</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>前月</source>
        <translation>Previous Month</translation>
    </message>
    <message>
        <source>翌月</source>
        <translation>Next Month</translation>
    </message>
    <message>
        <source>用紙方向</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>用紙方向 - 横(&amp;R)</source>
        <translation>O&amp;rientation - Landscape</translation>
    </message>
    <message>
        <source>用紙方向 - 縦(&amp;R)</source>
        <translation>O&amp;rientation - Portrait</translation>
    </message>
    <message>
        <source>ユーザー休日 %1/%2</source>
        <translation>Own holiday %1/%2</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新規にファイルを作成
新規ファイル</source>
        <translation>Create a new calendar
New</translation>
    </message>
    <message>
        <source>テンプレートから新規作成(&amp;T)...</source>
        <translation>New from &amp;Template...</translation>
    </message>
    <message>
        <source>用意されたデザインから新しいカレンダーを作成
テンプレートから新規作成</source>
        <translation>Create a new calendar from a ready-made design
New from Template</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>既存のファイルを開く
開く</source>
        <translation>Open an existing calendar
Open</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>作業中のファイルを保存
保存</source>
        <translation>Save the calendar
Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>作業中のファイルに名前を付けて保存
名前をつけて保存</source>
        <translation>Save the calendar under a new name
Save As</translation>
    </message>
    <message>
        <source>PDF に書き出し(&amp;D)...</source>
        <translation>Export as P&amp;DF...</translation>
    </message>
    <message>
        <source>印刷する形のページを PDF ファイルに書き出します。
PDF に書き出し</source>
        <translation>Write the page as printed to a PDF file
Export as PDF</translation>
    </message>
    <message>
        <source>画像に書き出し(&amp;I)...</source>
        <translation>Export as &amp;Image...</translation>
    </message>
    <message>
        <source>印刷する形のページを画像ファイル (PNG, SVG) に書き出します。
画像に書き出し</source>
        <translation>Write the page as printed to an image file (PNG, SVG)
Export as Image</translation>
    </message>
    <message>
        <source>iCalendar の読み込み(&amp;C)...</source>
        <translation>Import i&amp;Calendar...</translation>
    </message>
    <message>
        <source>ほかのカレンダーの予定 (iCalendar, .ics) をイベントかユーザー休日として読み込みます。
iCalendar の読み込み</source>
        <translation>Read the events of another calendar (iCalendar, .ics) as events or own holidays
Import iCalendar</translation>
    </message>
    <message>
        <source>iCalendar に書き出し(&amp;L)...</source>
        <translation>Export iCa&amp;lendar...</translation>
    </message>
    <message>
        <source>イベントとユーザー休日を iCalendar (.ics) ファイルに書き出します。
iCalendar に書き出し</source>
        <translation>Write the events and own holidays to an iCalendar (.ics) file
Export iCalendar</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>作業中のファイルを印刷
印刷</source>
        <translation>Print the calendar
Print</translation>
    </message>
    <message>
        <source>印刷プレビュー(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>フルスクリーンで表示
印刷プレビュー</source>
        <translation>Show the printed page
Print Preview</translation>
    </message>
    <message>
        <source>プリンタの設定(&amp;R)...</source>
        <translation>P&amp;rinter Setup...</translation>
    </message>
    <message>
        <source>プリンタ/印刷設定の変更
プリンタの設定</source>
        <translation>Choose the printer, paper and orientation
Printer Setup</translation>
    </message>
    <message>
        <source>最新のファイル</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>指定のファイルを開く</source>
        <translation>Open this calendar</translation>
    </message>
    <message>
        <source>アプリケーションの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>アプリケーションを終了し、ファイルの保存を指示
終了</source>
        <translation>Quit the program, asking to save changes
Exit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>直前に行った動作を元に戻す
元に戻す</source>
        <translation>Undo the last change
Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>元に戻した動作をやり直す
やり直し</source>
        <translation>Redo the change undone
Redo</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>選択範囲を切り取ってクリップボードに保存
切り取り</source>
        <translation>Cut the selection to the clipboard
Cut</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>選択範囲をコピーしてクリップボードに保存
コピ-</source>
        <translation>Copy the page to the clipboard
Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>クリップボードの内容を貼り付け
貼り付け</source>
        <translation>Paste from the clipboard
Paste</translation>
    </message>
    <message>
        <source>前年(&amp;P)</source>
        <translation>&amp;Previous Year</translation>
    </message>
    <message>
        <source>前の年のカレンダーを表示します。
前年</source>
        <translation>Show the calendar of the year before
Previous Year</translation>
    </message>
    <message>
        <source>前月からのカレンダーを表示します。
前月</source>
        <translation>Start the calendar a month earlier
Previous Month</translation>
    </message>
    <message>
        <source>今年(&amp;C)</source>
        <translation>This &amp;Year</translation>
    </message>
    <message>
        <source>今年のカレンダーを表示します。
今年</source>
        <translation>Show this year&apos;s calendar
This Year</translation>
    </message>
    <message>
        <source>次の月からのカレンダーを表示します。
翌月</source>
        <translation>Start the calendar a month later
Next Month</translation>
    </message>
    <message>
        <source>翌年(&amp;N)</source>
        <translation>&amp;Next Year</translation>
    </message>
    <message>
        <source>次の年のカレンダーを表示します。
翌年</source>
        <translation>Show the calendar of the year after
Next Year</translation>
    </message>
    <message>
        <source>拡大表示(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>表示サイズを大きくします。
拡大</source>
        <translation>Show the page larger
Zoom In</translation>
    </message>
    <message>
        <source>縮小表示(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>表示サイズを小さくします。
縮小</source>
        <translation>Show the page smaller
Zoom Out</translation>
    </message>
    <message>
        <source>&amp;0: 10%表示</source>
        <translation>&amp;0: 10%</translation>
    </message>
    <message>
        <source>10%の大きさで表示します。
10%表示</source>
        <translation>Show the page at 10%
10%</translation>
    </message>
    <message>
        <source>&amp;1: 25%表示</source>
        <translation>&amp;1: 25%</translation>
    </message>
    <message>
        <source>25%の大きさで表示します。
25%表示</source>
        <translation>Show the page at 25%
25%</translation>
    </message>
    <message>
        <source>&amp;2: 50%表示</source>
        <translation>&amp;2: 50%</translation>
    </message>
    <message>
        <source>50%の大きさで表示します。
50%表示</source>
        <translation>Show the page at 50%
50%</translation>
    </message>
    <message>
        <source>&amp;3: 75%表示</source>
        <translation>&amp;3: 75%</translation>
    </message>
    <message>
        <source>75%の大きさで表示します。
75%表示</source>
        <translation>Show the page at 75%
75%</translation>
    </message>
    <message>
        <source>&amp;4:100%表示</source>
        <translation>&amp;4: 100%</translation>
    </message>
    <message>
        <source>100%の大きさで表示します。
100%表示</source>
        <translation>Show the page at its real size
100%</translation>
    </message>
    <message>
        <source>&amp;5:150%表示</source>
        <translation>&amp;5: 150%</translation>
    </message>
    <message>
        <source>150%の大きさで表示します。
150%表示</source>
        <translation>Show the page at 150%
150%</translation>
    </message>
    <message>
        <source>&amp;6:200%表示</source>
        <translation>&amp;6: 200%</translation>
    </message>
    <message>
        <source>200%の大きさで表示します。
200%表示</source>
        <translation>Show the page at 200%
200%</translation>
    </message>
    <message>
        <source>&amp;7:400%表示</source>
        <translation>&amp;7: 400%</translation>
    </message>
    <message>
        <source>400%の大きさで表示します。
400%表示</source>
        <translation>Show the page at 400%
400%</translation>
    </message>
    <message>
        <source>&amp;8:800%表示</source>
        <translation>&amp;8: 800%</translation>
    </message>
    <message>
        <source>800%の大きさで表示します。
800%表示</source>
        <translation>Show the page at 800%
800%</translation>
    </message>
    <message>
        <source>&amp;A:自動サイズ</source>
        <translation>&amp;A: Fit</translation>
    </message>
    <message>
        <source>画面に収まるように表示します。
自動サイズ</source>
        <translation>Fit the page in the window
Fit</translation>
    </message>
    <message>
        <source>グリッド(&amp;G)</source>
        <translation>&amp;Grid</translation>
    </message>
    <message>
        <source>グリッドの表示/非表示
グリッドの表示/非表示</source>
        <translation>Show or hide the grid
Grid</translation>
    </message>
    <message>
        <source>印刷時の用紙方向を設定します。
用紙方向</source>
        <translation>Set the paper orientation for printing
Orientation</translation>
    </message>
    <message>
        <source>用紙余白(&amp;M)</source>
        <translation>Printer &amp;Margins</translation>
    </message>
    <message>
        <source>プリンタ余白の表示/非表示
プリンタ余白の表示/非表示</source>
        <translation>Show or hide the printer margins
Printer Margins</translation>
    </message>
    <message>
        <source>カレンダーの設定(&amp;F)...</source>
        <translation>&amp;Calendar Settings...</translation>
    </message>
    <message>
        <source>カレンダーの設定を行います。
カレンダー設定</source>
        <translation>Change the calendar&apos;s settings
Calendar Settings</translation>
    </message>
    <message>
        <source>ツール バー(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>ツール バーの表示/非表示
ツール バーの表示/非表示</source>
        <translation>Show or hide the toolbars
Toolbar</translation>
    </message>
    <message>
        <source>ステータス バー(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>ステータス バーの表示/非表示
ステータス バーの表示/非表示</source>
        <translation>Show or hide the status bar
Status Bar</translation>
    </message>
    <message>
        <source>トピックの検索(&amp;H)</source>
        <translation>&amp;Help Topics</translation>
    </message>
    <message>
        <source>トピックの検索
トピックの検索</source>
        <translation>Show the manual
Help Topics</translation>
    </message>
    <message>
        <source>バージョン情報(tavu&apos;s Calendar) (&amp;A)...</source>
        <translation>&amp;About tavu&apos;s Calendar...</translation>
    </message>
    <message>
        <source>プログラムの情報、バージョンそして著作権を表示
バージョン情報</source>
        <translation>Show the program&apos;s version and copyright
About</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ヘルプのトピックを表示
ヘルプ</source>
        <translation>Show the manual
Help</translation>
    </message>
    <message>
        <source>ボタン、メニュー、ウィンドウをクリックして、ヘルプを表示
ヘルプ</source>
        <translation>Click a button, menu or window for help on it
Help</translation>
    </message>
    <message>
        <source>次のペイン</source>
        <translation>Next Pane</translation>
    </message>
    <message>
        <source>次のウィンドウ ペインへ切り替え
次のペイン</source>
        <translation>Switch to the next pane
Next Pane</translation>
    </message>
    <message>
        <source>前のペイン</source>
        <translation>Previous Pane</translation>
    </message>
    <message>
        <source>前のウィンドウ ペインへ切り替え
前のペイン</source>
        <translation>Switch to the previous pane
Previous Pane</translation>
    </message>
    <message>
        <source>表示倍率(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>入稿用 PDF に書き出し(&amp;K)...</source>
        <translation>Export Press PDF (&amp;K)...</translation>
    </message>
    <message>
        <source>塗り足しとトンボのついた印刷所向けの PDF (PDF/X も) に書き出します。
入稿用 PDF に書き出し</source>
        <translation>Exports a PDF for the print shop, with bleed and crop marks (PDF/X too).
Export Press PDF</translation>
    </message>
    <message>
        <source>入稿前の検査(&amp;F)...</source>
        <translation>Pre&amp;flight...</translation>
    </message>
    <message>
        <source>PDF の枠、フォント、画像の解像度、色、インキ量、細い線を調べます。
入稿前の検査</source>
        <translation>Checks a PDF&apos;s boxes, fonts, picture resolution, colours, ink and thin lines.
Preflight</translation>
    </message>
    <message>
        <source>元に戻す: %1(&amp;U)</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>やり直し: %1(&amp;R)</source>
        <translation>&amp;Redo: %1</translation>
    </message>
    <message>
        <source>予定を編集</source>
        <translation>Edit Event</translation>
    </message>
    <message>
        <source>予定を追加</source>
        <translation>Add Event</translation>
    </message>
    <message>
        <source>予定を削除</source>
        <translation>Delete Event</translation>
    </message>
    <message>
        <source>予定を追加(&amp;A)</source>
        <translation>&amp;Add Event</translation>
    </message>
    <message>
        <source>予定を編集(&amp;E)</source>
        <translation>&amp;Edit Event</translation>
    </message>
    <message>
        <source>予定を削除(&amp;D)</source>
        <translation>&amp;Delete Event</translation>
    </message>
    <message>
        <source>ユーザー休日を外す(&amp;H)</source>
        <translation>Remove Own &amp;Holiday</translation>
    </message>
    <message>
        <source>ユーザー休日にする(&amp;H)</source>
        <translation>Make Own &amp;Holiday</translation>
    </message>
    <message>
        <source>オンラインのカレンダー(&amp;W)...</source>
        <translation>Onlin&amp;e Calendars...</translation>
    </message>
    <message>
        <source>CalDAV のカレンダー、購読アドレス、フォルダーの予定をページに出し、最新に保ちます。
オンラインのカレンダー</source>
        <translation>Shows the events of CalDAV calendars, subscription addresses and folders on the page and keeps them up to date.
Online calendars</translation>
    </message>
    <message>
        <source>前のページ</source>
        <translation>Previous Page</translation>
    </message>
    <message>
        <source>表紙と各ページのうち前のものを表示します。
前のページ</source>
        <translation>Shows the previous sheet: the cover, then the pages.
Previous Page</translation>
    </message>
    <message>
        <source>次のページ</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>表紙と各ページのうち次のものを表示します。
次のページ</source>
        <translation>Shows the next sheet: the cover, then the pages.
Next Page</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>EventList</name>
    <message>
        <source>ほか %1 件</source>
        <translation>%1 more</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>%1 x %2 ピクセルの画像は大きすぎて作れません。</source>
        <translation>An image of %1 x %2 pixels is too large to make.</translation>
    </message>
    <message>
        <source>PNG を作れませんでした。</source>
        <translation>The PNG could not be made.</translation>
    </message>
    <message>
        <source>書き込めませんでした。</source>
        <translation>It could not be written.</translation>
    </message>
    <message>
        <source>PDF を書き始められませんでした。</source>
        <translation>The PDF could not be started.</translation>
    </message>
    <message>
        <source>SVG を書き込めませんでした。</source>
        <translation>The SVG could not be written.</translation>
    </message>
    <message>
        <source>ファイルの名前は .pdf, .png, .svg のどれかで終えてください。</source>
        <translation>The file name must end in .pdf, .png or .svg.</translation>
    </message>
    <message>
        <source>解像度は %1 から %2 dpi にしてください (%3 dpi が指定されました)。</source>
        <translation>The resolution must be %1 to %2 dpi (%3 dpi was given).</translation>
    </message>
    <message>
        <source>プリンタから用紙の大きさを得られません。</source>
        <translation>The printer reports no paper size.</translation>
    </message>
    <message>
        <source>PDF に %1 ページ目を加えられませんでした。</source>
        <translation>Page %1 could not be added to the PDF.</translation>
    </message>
    <message>
        <source>「%1」には、入っているどのフォントにもない文字があります (空の四角になります)。その文字のあるフォントを入れてください。</source>
        <translation>&quot;%1&quot; has characters that no installed font has (they show as empty boxes). Install a font that has them.</translation>
    </message>
    <message>
        <source>ページは %1 年から %2 年までを表示します。%3 年から %4 年までに収まるように、年かページ数を変えてください。</source>
        <translation>The pages show the years %1 to %2. Change the year or the page count so that they lie within %3 to %4.</translation>
    </message>
    <message>
        <source>%1 ページ目の予定一覧に入りきらない %2 件を省きました。</source>
        <translation>%2 entries left out of the event list of page %1.</translation>
    </message>
    <message>
        <source>どの行も書き出せなかったので、%1 は作りませんでした。</source>
        <translation>No row could be written, so %1 was not made.</translation>
    </message>
    <message>
        <source>PDF を書き終えられませんでした。</source>
        <translation>The PDF could not be finished.</translation>
    </message>
    <message>
        <source>ページに名入れ欄を重ねられませんでした: </source>
        <translation>The name block could not be laid over the page: </translation>
    </message>
    <message>
        <source>%1 ページ目の画像 %2 を描けません: %3。代わりに印の付いた空の枠を描きました。</source>
        <translation>The picture %2 on page %1 cannot be drawn: %3. A marked empty box stands in its place.</translation>
    </message>
    <message>
        <source>%1 ページ目の画像 %2 は置いた大きさで %3 ppi しかありません (印刷には 300 ppi 以上が必要です)。</source>
        <translation>The picture %2 on page %1 has only %3 ppi at its placed size (print needs 300 ppi or more).</translation>
    </message>
    <message>
        <source>%1 ページ目の画像 %2 は描きません: %3。</source>
        <translation>The picture %2 for page %1 is not drawn: %3.</translation>
    </message>
    <message>
        <source>書き出すページにこのページはありません</source>
        <translation>the export has no such page</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>iCalendar を読み込んでいます...</source>
        <translation>Reading the iCalendar file...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>プリンタが見つかりません。
プリンタの設定でプリンタを選んでください。</source>
        <translation>No printer was found.
Choose a printer in Printer Setup.</translation>
    </message>
    <message>
        <source>プリンタ「%1」が見つかりません。
プリンタの設定で別のプリンタを選んでください。</source>
        <translation>The printer &quot;%1&quot; was not found.
Choose another printer in Printer Setup.</translation>
    </message>
    <message>
        <source>テンプレート「%1」を開けませんでした。</source>
        <translation>The template &quot;%1&quot; could not be opened.</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>「%1」を開けませんでした。</source>
        <translation>&quot;%1&quot; could not be opened.</translation>
    </message>
    <message>
        <source>復元用のコピーを読み込めませんでした。

</source>
        <translation>The recovery copy could not be read.

</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした。</source>
        <translation>The calendar could not be saved to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」に書き出せませんでした。</source>
        <translation>Could not write to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」は既にあります。置き換えますか?</source>
        <translation>&quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>「%1」など %2 個のファイルが既にあります。置き換えますか?</source>
        <translation>&quot;%1&quot; and other files, %2 in all, already exist. Do you want to replace them?</translation>
    </message>
    <message>
        <source>%1 ページを「%2」から「%3」までのファイルに書き出しました。</source>
        <translation>The %1 pages were written to the files &quot;%2&quot; to &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>PDF に書き出し</source>
        <translation>Export as PDF</translation>
    </message>
    <message>
        <source>画像に書き出し</source>
        <translation>Export as Image</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png);;SVG 画像 (*.svg)</source>
        <translation>PNG image (*.png);;SVG image (*.svg)</translation>
    </message>
    <message>
        <source>iCalendar の読み込み</source>
        <translation>Import iCalendar</translation>
    </message>
    <message>
        <source>「%1」を読み込めませんでした。</source>
        <translation>&quot;%1&quot; could not be read.</translation>
    </message>
    <message>
        <source>iCalendar に書き出し</source>
        <translation>Export iCalendar</translation>
    </message>
    <message>
        <source>カレンダー (*.cln)</source>
        <translation>Calendars (*.cln)</translation>
    </message>
</context>
<context>
    <name>Ical</name>
    <message>
        <source>予定として読めません</source>
        <translation>cannot be read as an event</translation>
    </message>
    <message>
        <source>読み込みを取り消しました。</source>
        <translation>The import was cancelled.</translation>
    </message>
    <message>
        <source>%1 行目: 長すぎるか、パラメータが多すぎる行を読み飛ばしました</source>
        <translation>line %1: a line too long or with too many parameters was skipped</translation>
    </message>
    <message>
        <source>%1 行目から: 予定ひとつの日付が %2 を超えるため、超えた分を読み飛ばしました</source>
        <translation>from line %1: one event has more than %2 dates; the rest were skipped</translation>
    </message>
    <message>
        <source>%1 の値「%2」が読めないため、無視しました</source>
        <translation>the value &quot;%2&quot; of %1 cannot be read and was ignored</translation>
    </message>
    <message>
        <source>終了日 (DTEND) が日付になっていないため、無視しました</source>
        <translation>the end (DTEND) is not a date and was ignored</translation>
    </message>
    <message>
        <source>繰り返し (RRULE) が読めないため、無視しました</source>
        <translation>the repetition (RRULE) cannot be read and was ignored</translation>
    </message>
    <message>
        <source>繰り返しの回数が多すぎるため、途中までを読み込みました</source>
        <translation>repeats too many times; only the first occurrences were imported</translation>
    </message>
    <message>
        <source>時間帯「%1」が見つからないため日本時間として読みました</source>
        <translation>the time zone &quot;%1&quot; is not known; the time was read as Japan time</translation>
    </message>
    <message>
        <source>時間帯「%1」の定義は変わり目が多すぎるため使いません</source>
        <translation>the definition of the time zone &quot;%1&quot; has too many changes and is not used</translation>
    </message>
    <message>
        <source>X-WR-TIMEZONE の時間帯「%1」が見つかりません。時刻のない時間帯は日本時間として読みます</source>
        <translation>the time zone &quot;%1&quot; of X-WR-TIMEZONE is not known; times without a zone are read as Japan time</translation>
    </message>
    <message>
        <source>開始日 (DTSTART) がありません</source>
        <translation>no start date (DTSTART)</translation>
    </message>
    <message>
        <source>開始日 (DTSTART) が日付になっていません</source>
        <translation>the start (DTSTART) is not a date</translation>
    </message>
    <message>
        <source>%1 行目の予定</source>
        <translation>the event on line %1</translation>
    </message>
    <message>
        <source>予定</source>
        <translation>an event</translation>
    </message>
    <message>
        <source>%1「%2」</source>
        <translation>%1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます (%1 バイト)。iCalendar のファイルは 16 MiB まで読み込めます。</source>
        <translation>The file is too large (%1 bytes). iCalendar files of up to 16 MiB can be imported.</translation>
    </message>
    <message>
        <source>iCalendar のファイルではありません (テキストではありません)。</source>
        <translation>Not an iCalendar file (not text).</translation>
    </message>
    <message>
        <source>iCalendar のファイルではありません (BEGIN:VCALENDAR で始まっていません)。</source>
        <translation>Not an iCalendar file (it does not start with BEGIN:VCALENDAR).</translation>
    </message>
    <message>
        <source>iCalendar のファイルが途中で切れています (END:VCALENDAR がありません)。</source>
        <translation>The iCalendar file is cut short (no END:VCALENDAR).</translation>
    </message>
    <message>
        <source>iCalendar のファイルとして読めません。</source>
        <translation>It cannot be read as an iCalendar file.</translation>
    </message>
    <message>
        <source>%1 の値「%2」が読めません</source>
        <translation>the value &quot;%2&quot; of %1 cannot be read</translation>
    </message>
    <message>
        <source>%1 日より長いため、ページの 12 か月に入る日だけをひとつの期間として読み込みました</source>
        <translation>longer than %1 days: only its days in the 12 months of the page were imported, as one range</translation>
    </message>
    <message>
        <source>%1 年から %2 年までの外の日は読み込みませんでした</source>
        <translation>its days outside the years %1 to %2 were not imported</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>印刷するページです。日付の上にマウスを置くと、その日付と祝日やイベントがステータス バーに表示されます。Shift キーを押しながら日付をクリックすると、ユーザー休日を設定または解除します。</source>
        <translation>The page as it is printed. Resting the pointer on a date shows the date, its holiday and its event in the status bar. Shift+click on a date makes it an own holiday, or undoes that.</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>ヘルプを表示するには [F1] を押してください。</source>
        <translation>For help, press F1.</translation>
    </message>
    <message>
        <source>マウスの下の日付と、その日の祝日やイベントを表示します。</source>
        <translation>The date under the pointer, with its holiday or event.</translation>
    </message>
    <message>
        <source>予定一覧に入りきらない %1 件を省きました</source>
        <translation>%1 entries left out of the event list</translation>
    </message>
    <message>
        <source>%1 (写真の注意ほか %2 件)</source>
        <translation>%1 (and %2 more picture warnings)</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>埋め込み画像</source>
        <translation>(embedded picture)</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>the file is not there</translation>
    </message>
    <message>
        <source>画像として読めません（%1）</source>
        <translation>it cannot be read as a picture (%1)</translation>
    </message>
    <message>
        <source>写真の場所</source>
        <translation>Picture goes here</translation>
    </message>
</context>
<context>
    <name>PreferenceSheet</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>適用(&amp;U)</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>ユーザー休日定義</source>
        <translation>Own Holidays</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>カレンダーの設定</source>
        <translation>Calendar Settings</translation>
    </message>
    <message>
        <source>%1の設定</source>
        <translation>%1 settings</translation>
    </message>
</context>
<context>
    <name>Preflight</name>
    <message>
        <source>開けません。</source>
        <translation>cannot be opened.</translation>
    </message>
    <message>
        <source>この PDF は読めません (相互参照表のある PDF だけを検査できます)。</source>
        <translation>This PDF cannot be read (only PDFs with a cross-reference table can be checked).</translation>
    </message>
    <message>
        <source>ページがありません。</source>
        <translation>has no pages.</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1 ページ: MediaBox %2 / TrimBox %3 / BleedBox %4</source>
        <translation>Page %1: MediaBox %2 / TrimBox %3 / BleedBox %4</translation>
    </message>
    <message>
        <source>警告: %1 ページに仕上がり枠 (TrimBox) がありません。</source>
        <translation>Warning: page %1 has no TrimBox.</translation>
    </message>
    <message>
        <source>警告: %1 ページに塗り足しがありません。</source>
        <translation>Warning: page %1 has no bleed.</translation>
    </message>
    <message>
        <source>フォント: %1 書体、埋め込みなし %2</source>
        <translation>Fonts: %1, not embedded: %2</translation>
    </message>
    <message>
        <source>警告: 埋め込まれていないフォント: %1</source>
        <translation>Warning: fonts not embedded: %1</translation>
    </message>
    <message>
        <source>画像: %1 個、最低 %2 ppi</source>
        <translation>Pictures: %1, lowest %2 ppi</translation>
    </message>
    <message>
        <source>警告: %1 ページの画像 %2 は %3 ppi です (%4 ppi 未満)。</source>
        <translation>Warning: picture %2 on page %1 is %3 ppi (under %4 ppi).</translation>
    </message>
    <message>
        <source>画像: なし</source>
        <translation>Pictures: none</translation>
    </message>
    <message>
        <source>色空間: %1</source>
        <translation>Colour spaces: %1</translation>
    </message>
    <message>
        <source>警告: RGB の色があります (CMYK にするには --pdfx)。</source>
        <translation>Warning: there are RGB colours (--pdfx makes them CMYK).</translation>
    </message>
    <message>
        <source>総インキ量の最大: %1%</source>
        <translation>Highest total ink: %1%</translation>
    </message>
    <message>
        <source>%1 pt 未満の細い線: %2 本</source>
        <translation>Lines thinner than %1 pt: %2</translation>
    </message>
</context>
<context>
    <name>Press</name>
    <message>
        <source>入稿用 PDF を書き始められませんでした。</source>
        <translation>The press PDF could not be started.</translation>
    </message>
    <message>
        <source>入稿用 PDF に %1 ページ目を加えられませんでした。</source>
        <translation>Page %1 could not be added to the press PDF.</translation>
    </message>
    <message>
        <source>入稿用 PDF に裁ち落としとトンボを加えられませんでした: </source>
        <translation>The bleed and crop marks could not be added to the press PDF: </translation>
    </message>
    <message>
        <source>入稿用 PDF のページを読めませんでした。</source>
        <translation>A page of the press PDF could not be read.</translation>
    </message>
    <message>
        <source>PDF/X には Ghostscript (gs) が要りますが、見つかりません。</source>
        <translation>PDF/X needs Ghostscript (gs), which was not found.</translation>
    </message>
    <message>
        <source>出力インテントの ICC プロファイル %1 がありません。</source>
        <translation>The ICC profile of the output intent, %1, is missing.</translation>
    </message>
    <message>
        <source>作業用のフォルダーを作れません。</source>
        <translation>A working folder cannot be made.</translation>
    </message>
    <message>
        <source>作業用のファイルを書けません。</source>
        <translation>A working file cannot be written.</translation>
    </message>
    <message>
        <source>Ghostscript が PDF/X を作れませんでした: </source>
        <translation>Ghostscript could not make the PDF/X: </translation>
    </message>
    <message>
        <source>Ghostscript の出力を読めません。</source>
        <translation>Ghostscript&apos;s output cannot be read.</translation>
    </message>
    <message>
        <source>入稿用の書き出しは PDF だけです。</source>
        <translation>A press export is a PDF only.</translation>
    </message>
    <message>
        <source>塗り足しは 0 から %1 mm にしてください。</source>
        <translation>The bleed must be 0 to %1 mm.</translation>
    </message>
    <message>
        <source>用紙の大きさがわかりません。</source>
        <translation>The paper size is not known.</translation>
    </message>
    <message>
        <source>書き込めませんでした。</source>
        <translation>could not be written.</translation>
    </message>
    <message>
        <source>色版の分解には Ghostscript (gs) が要りますが、見つかりません。</source>
        <translation>Separating the plates needs Ghostscript (gs), which was not found.</translation>
    </message>
    <message>
        <source>Ghostscript が色版を分解できませんでした: </source>
        <translation>Ghostscript could not separate the plates: </translation>
    </message>
    <message>
        <source>色版の画像を読めませんでした。</source>
        <translation>The plates&apos; images could not be read.</translation>
    </message>
    <message>
        <source>入稿用 PDF に書き出し</source>
        <translation>Export Press PDF</translation>
    </message>
    <message>
        <source>「%1」に書き出せませんでした。</source>
        <translation>Could not export to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」に書き出しました。入稿前の検査:</source>
        <translation>Exported to &quot;%1&quot;. Preflight:</translation>
    </message>
    <message>
        <source>入稿前の検査</source>
        <translation>Preflight</translation>
    </message>
</context>
<context>
    <name>PrinterSetup</name>
    <message>
        <source>プリンタの設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>PDF ファイル</source>
        <translation>PDF file</translation>
    </message>
    <message>
        <source>縦(&amp;O)</source>
        <translation>P&amp;ortrait</translation>
    </message>
    <message>
        <source>横(&amp;L)</source>
        <translation>&amp;Landscape</translation>
    </message>
    <message>
        <source>詳細設定(&amp;P)...</source>
        <translation>&amp;Advanced...</translation>
    </message>
    <message>
        <source>余白や給紙方法など、プリンタのページ設定</source>
        <translation>The printer&apos;s page setup: margins, paper source and more</translation>
    </message>
    <message>
        <source>プリンタ(&amp;N):</source>
        <translation>Pri&amp;nter:</translation>
    </message>
    <message>
        <source>用紙(&amp;S):</source>
        <translation>Paper &amp;size:</translation>
    </message>
    <message>
        <source>用紙方向</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>応答がありません</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>用紙: %1 (プリンタの用紙。ページは %2 からレイアウトし直します)</source>
        <translation>Paper: %1 (the printer’s; the page is laid out again from %2)</translation>
    </message>
    <message>
        <source>用紙: %1</source>
        <translation>Paper: %1</translation>
    </message>
    <message>
        <source>プリンタ「%1」の用紙 %2 に合わせてレイアウトし直して印刷します (ページの用紙は %3)。</source>
        <translation>The page is laid out again for the paper %2 of the printer “%1” and printed on it (the page is on %3).</translation>
    </message>
    <message>
        <source>デザインが印刷できる範囲からはみ出すため、%1 % に縮小して印刷します。</source>
        <translation>The design reaches past the printable area, so it prints reduced to %1 %.</translation>
    </message>
    <message>
        <source>PDF ファイル %1 に書き込めません。</source>
        <translation>Cannot write the PDF file %1.</translation>
    </message>
    <message>
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>12か月分を印刷する(&amp;Y) (%1 ページ)</source>
        <translation>Print the whole &amp;year (%1 pages)</translation>
    </message>
    <message>
        <source>印刷を開始できませんでした。</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <source>印刷を完了できませんでした。</source>
        <translation>Printing could not be finished.</translation>
    </message>
    <message>
        <source>プリンタ「%1」が印刷を受け付けませんでした: %2</source>
        <translation>The printer &quot;%1&quot; refused the job: %2</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷プレビュー</source>
        <translation>Print Preview</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>「%1」は既にあります。置き換えますか?</source>
        <translation>&quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 への変更を保存しますか?</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>「%1」への変更が保存されないまま、プログラムが終了していました。
%2 の時点の内容を復元しますか?</source>
        <translation>The program ended with unsaved changes to &quot;%1&quot;.
Restore them as they were at %2?</translation>
    </message>
    <message>
        <source>復元する(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>破棄する(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>後で(&amp;L)</source>
        <translation>&amp;Later</translation>
    </message>
    <message>
        <source>「後で」を選ぶと、次に起動したときにまた尋ねます。</source>
        <translation>&quot;Later&quot; asks again at the next start.</translation>
    </message>
</context>
<context>
    <name>Reader</name>
    <message>
        <source>拡張ブロックの項目 %1 (%2) の長さが %3 バイトです (16 バイトのはずです)</source>
        <translation>entry %1 (%2) of the extension block is %3 bytes long (it should be 16 bytes)</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 の長さが %2 バイトです (%3 のはずです)</source>
        <translation>the entry %1 of the extension block is %2 bytes long (it should be %3)</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 (名入れ欄) が壊れています: %2</source>
        <translation>the entry %1 (name block) of the extension block is damaged: %2</translation>
    </message>
    <message>
        <source>短すぎます</source>
        <translation>it is too short</translation>
    </message>
    <message>
        <source>行が 6 行を超えています</source>
        <translation>it has more than 6 lines</translation>
    </message>
    <message>
        <source>行の長さが合いません</source>
        <translation>a line&apos;s length does not fit</translation>
    </message>
    <message>
        <source>行が UTF-8 の文字列になっていません</source>
        <translation>a line is not a UTF-8 text</translation>
    </message>
    <message>
        <source>余分なバイトがあります</source>
        <translation>there are bytes left over</translation>
    </message>
    <message>
        <source>28 から 284 バイト</source>
        <translation>28 to 284 bytes</translation>
    </message>
    <message>
        <source>4 バイト</source>
        <translation>4 bytes</translation>
    </message>
    <message>
        <source>%1の件数 %2 が残りの %3 バイトに収まりません</source>
        <translation>the count %2 of %1 does not fit the %3 bytes left</translation>
    </message>
    <message>
        <source>%1の長さ %2 バイトが残りの %3 バイトを超えています（%4）</source>
        <translation>the length of %1, %2 bytes, exceeds the %3 bytes left (%4)</translation>
    </message>
    <message>
        <source>ファイルが %1 バイト中 %2 バイトで終わっています（%3の途中）</source>
        <translation>the file ends at byte %2 of the %1 needed (inside %3)</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>the file</translation>
    </message>
    <message>
        <source>文字列</source>
        <translation>a text</translation>
    </message>
    <message>
        <source>カレンダーファイルではありません（ヘッダーがなく、先頭のバイトも古い形式のカレンダーのものではありません）</source>
        <translation>not a calendar file (no header, and the first bytes are not those of an old calendar either)</translation>
    </message>
    <message>
        <source>年表示のフォント</source>
        <translation>the year font</translation>
    </message>
    <message>
        <source>月表示のフォント</source>
        <translation>the month font</translation>
    </message>
    <message>
        <source>曜日表示のフォント</source>
        <translation>the weekday font</translation>
    </message>
    <message>
        <source>日付表示のフォント</source>
        <translation>the date font</translation>
    </message>
    <message>
        <source>イベント一覧のフォント</source>
        <translation>the event list font</translation>
    </message>
    <message>
        <source>予備のフォント 1</source>
        <translation>spare font 1</translation>
    </message>
    <message>
        <source>予備のフォント 2</source>
        <translation>spare font 2</translation>
    </message>
    <message>
        <source>ファイルが空です</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>ヘッダー</source>
        <translation>the header</translation>
    </message>
    <message>
        <source>曜日ごとの休日設定</source>
        <translation>the holiday weekdays</translation>
    </message>
    <message>
        <source>レイアウト</source>
        <translation>the layout</translation>
    </message>
    <message>
        <source>色の設定</source>
        <translation>the colours</translation>
    </message>
    <message>
        <source>ユーザー休日の色</source>
        <translation>the own-holiday colours</translation>
    </message>
    <message>
        <source>文字要素のフラグ</source>
        <translation>the text element switches</translation>
    </message>
    <message>
        <source>描画位置</source>
        <translation>the text positions</translation>
    </message>
    <message>
        <source>表示形式</source>
        <translation>the forms</translation>
    </message>
    <message>
        <source>帯の高さ</source>
        <translation>the band heights</translation>
    </message>
    <message>
        <source>表示の設定</source>
        <translation>the view settings</translation>
    </message>
    <message>
        <source>イベント一覧</source>
        <translation>the event list</translation>
    </message>
    <message>
        <source>イベント</source>
        <translation>event</translation>
    </message>
    <message>
        <source>ユーザー休日の一覧</source>
        <translation>the own-holiday list</translation>
    </message>
    <message>
        <source>ユーザー休日</source>
        <translation>own holiday</translation>
    </message>
    <message>
        <source>%1（%2 件中 %3 件目）</source>
        <translation>%1 %3 of %2</translation>
    </message>
    <message>
        <source>拡張ブロック</source>
        <translation>the extension block</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1/%2</source>
        <translation>extension entry %1/%2</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>the entry</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 (%2) の長さが %3 バイトです (4 バイトのはずです)</source>
        <translation>extension entry %1 (%2) is %3 bytes long (4 expected)</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 (%2) の長さが %3 バイトです (6 バイト以上の偶数のはずです)</source>
        <translation>extension entry %1 (%2) is %3 bytes long (an even number of 6 or more expected)</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 (%2) のフォント番号が %3 です (0 から 6 のはずです)</source>
        <translation>extension entry %1 (%2) names font %3 (0 to 6 expected)</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 (%2) の書体名が UTF-16 の文字列になっていません</source>
        <translation>extension entry %1 (%2) holds a face name that is not valid UTF-16</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 (%2) が壊れています: %3</source>
        <translation>extension entry %1 (%2) is damaged: %3</translation>
    </message>
    <message>
        <source>分類の件数が不正です</source>
        <translation>the count of categories is wrong</translation>
    </message>
    <message>
        <source>分類の長さが合いません</source>
        <translation>the categories do not fill their length</translation>
    </message>
    <message>
        <source>予定の項目の長さが合いません</source>
        <translation>the event fields do not fill their length</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 (予定の取得元) が壊れています: %2</source>
        <translation>Entry %1 (the event sources) of the extension block is damaged: %2</translation>
    </message>
    <message>
        <source>取得元の件数が不正です</source>
        <translation>the number of sources is wrong</translation>
    </message>
    <message>
        <source>取得元の文字列の長さが合いません</source>
        <translation>a text of a source has a wrong length</translation>
    </message>
    <message>
        <source>取得した予定の件数が不正です</source>
        <translation>the number of fetched records is wrong</translation>
    </message>
    <message>
        <source>取得した予定の長さが合いません</source>
        <translation>a fetched record has a wrong length</translation>
    </message>
    <message>
        <source>形式の番号が不正です</source>
        <translation>its layout number is wrong</translation>
    </message>
    <message>
        <source>文字列の長さが合いません</source>
        <translation>a string does not fit its length</translation>
    </message>
    <message>
        <source>パスか題名が UTF-8 の文字列になっていません</source>
        <translation>a path or title is not a UTF-8 string</translation>
    </message>
    <message>
        <source>画像の数が多すぎます</source>
        <translation>too many pictures</translation>
    </message>
    <message>
        <source>拡張ブロックの項目 %1 (画像) が壊れています: %2</source>
        <translation>the extension block&apos;s entry %1 (pictures) is damaged: %2</translation>
    </message>
    <message>
        <source>このプログラムの知らない形式です</source>
        <translation>its layout is unknown to this program</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>フォルダーがシンボリックリンクです</source>
        <translation>the folder is a symbolic link</translation>
    </message>
    <message>
        <source>フォルダーではありません</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>フォルダーの所有者が別のユーザーです</source>
        <translation>the folder belongs to another user</translation>
    </message>
    <message>
        <source>ロックできません</source>
        <translation>cannot be locked</translation>
    </message>
    <message>
        <source>復元用のコピーを保存できないため、クラッシュに備えた保護は働いていません。作業はこまめに保存してください。

%1</source>
        <translation>The recovery copy cannot be saved, so crash protection is off. Save your work often.

%1</translation>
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
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>写真を選ぶ</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>写真のファイル「%1」が見つかりません。</source>
        <translation>The picture file “%1” is not there.</translation>
    </message>
    <message>
        <source>「%1」は読める画像ではありません (%2)。</source>
        <translation>“%1” is not a picture this program can read (%2).</translation>
    </message>
    <message>
        <source>収め方(&amp;T)</source>
        <translation>Fi&amp;t</translation>
    </message>
    <message>
        <source>切り抜いて埋める</source>
        <translation>Crop to fill</translation>
    </message>
    <message>
        <source>全体を収める</source>
        <translation>Fit whole</translation>
    </message>
    <message>
        <source>引き伸ばす</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>画像 (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
</context>
<context>
    <name>SourceRefresh</name>
    <message>
        <source>%1 の %2 のパスワード:</source>
        <translation>Password of %2 at %1:</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>オンラインのカレンダーの更新を取り消しました</source>
        <translation>The refresh of the online calendars was cancelled</translation>
    </message>
    <message>
        <source>オンラインのカレンダーを %1 件更新しました</source>
        <translation>%1 online calendar(s) refreshed</translation>
    </message>
    <message>
        <source>「%1」: パスワードがないので更新しませんでした</source>
        <translation>&quot;%1&quot;: not refreshed, no password was given</translation>
    </message>
    <message>
        <source>オンラインのカレンダーを更新しています...</source>
        <translation>Refreshing the online calendars...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 件のオンラインのカレンダーは取得しませんでした (前回の取得のまま表示します)</source>
        <translation>%1 online calendar(s) not fetched (the last fetch is shown)</translation>
    </message>
    <message>
        <source>パスワードをデスクトップの鍵束に保管する(&amp;K)</source>
        <translation>&amp;Keep the password in the desktop&apos;s keyring</translation>
    </message>
    <message>
        <source>オンラインのカレンダー</source>
        <translation>Online Calendars</translation>
    </message>
    <message>
        <source>取得する</source>
        <translation>Fetch</translation>
    </message>
    <message>
        <source>取得しない</source>
        <translation>Do Not Fetch</translation>
    </message>
    <message>
        <source>パスワードを保管できませんでした: %1</source>
        <translation>The password could not be kept: %1</translation>
    </message>
    <message>
        <source>「%1」には、まだ取得を許していないオンラインのカレンダーがあります。取得すると、そのサーバーにカレンダーのアドレスとこのコンピューターのアドレスが伝わります。取得しますか?</source>
        <translation>“%1” has online calendars you have not allowed to be fetched yet. Fetching them tells their servers the calendars&apos; addresses and this computer&apos;s address. Fetch them?</translation>
    </message>
</context>
<context>
    <name>Sources</name>
    <message>
        <source>%1 を読めません</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>%1: サーバーがエラーを返しました (HTTP %2)</source>
        <translation>%1: the server answered with an error (HTTP %2)</translation>
    </message>
    <message>
        <source>%1: フォルダーに .ics ファイルがありません</source>
        <translation>%1: the folder holds no .ics files</translation>
    </message>
    <message>
        <source>%1: フォルダーを読めません (%2)</source>
        <translation>%1: the folder cannot be read (%2)</translation>
    </message>
    <message>
        <source>%1: 利用者名かパスワードが違います (HTTP %2)</source>
        <translation>%1: wrong user name or password (HTTP %2)</translation>
    </message>
    <message>
        <source>%1: 答えが大きすぎます (%2 バイト)</source>
        <translation>%1: the answer is too large (%2 bytes)</translation>
    </message>
    <message>
        <source>アドレス「%1」は http か https のアドレスではありません</source>
        <translation>&quot;%1&quot; is not an http or https address</translation>
    </message>
    <message>
        <source>サーバー %1 が %2 秒以内に応答しませんでした</source>
        <translation>the server %1 did not answer within %2 seconds</translation>
    </message>
    <message>
        <source>サーバー %1 に接続できません (%2)</source>
        <translation>cannot connect to the server %1 (%2)</translation>
    </message>
    <message>
        <source>%1 はカレンダーではありません。カレンダーのアドレスを指定してください:%2</source>
        <translation>%1 is not a calendar. Give the address of a calendar:%2</translation>
    </message>
    <message>
        <source>「%1」はサーバーのアドレスではありません</source>
        <translation>&quot;%1&quot; is not the address of a server</translation>
    </message>
    <message>
        <source>パスワードの保管庫が %1 秒以内に応答しませんでした</source>
        <translation>the password store did not answer within %1 seconds</translation>
    </message>
    <message>
        <source>パスワードの保管庫 (Secret Service) が動いていません。パスワードはそのつど尋ねます (%1)</source>
        <translation>no password store (Secret Service) is running; the password will be asked for each time (%1)</translation>
    </message>
    <message>
        <source>パスワードの保管庫がパスワードを扱えませんでした (%1)</source>
        <translation>the password store could not handle the password (%1)</translation>
    </message>
    <message>
        <source>%1 の %2 のパスワードは保管されていません</source>
        <translation>no password of %2 at %1 is kept</translation>
    </message>
    <message>
        <source>パスワードの保管庫がパスワードを保管しませんでした</source>
        <translation>the password store did not keep the password</translation>
    </message>
    <message>
        <source>サーバー %1 への問い合わせを取り消しました</source>
        <translation>the request to server %1 was cancelled</translation>
    </message>
    <message>
        <source>同じ日の予定が多すぎるため、%1 件を題名に加えませんでした</source>
        <translation>%1 events were not added to the titles: one date has too many</translation>
    </message>
    <message>
        <source>予定が多すぎるため、%1 件目からを省きました</source>
        <translation>too many events: those from number %1 on were left out</translation>
    </message>
    <message>
        <source>まだ一度も取得できていないため、この取得元の予定はありません。</source>
        <translation>It has never been fetched, so the page shows nothing from it.</translation>
    </message>
    <message>
        <source>%1 に取得した %2 件の予定をそのまま表示します。</source>
        <translation>The %2 events fetched at %1 stay on the page.</translation>
    </message>
    <message>
        <source>予定の取得元「%1」を更新できません: %2。%3</source>
        <translation>The event source &quot;%1&quot; cannot be refreshed: %2. %3</translation>
    </message>
    <message>
        <source>更新を取り消しました</source>
        <translation>the refresh was cancelled</translation>
    </message>
    <message>
        <source>取得中にカレンダーが変わりました</source>
        <translation>the calendar changed while its sources were fetched</translation>
    </message>
</context>
<context>
    <name>SourcesDialog</name>
    <message>
        <source>予定</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>休日</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>CalDAV</source>
        <translation>CalDAV</translation>
    </message>
    <message>
        <source>購読</source>
        <translation>Subscription</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>アドレス</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>CalDAV アカウントの追加</source>
        <translation>Add a CalDAV Account</translation>
    </message>
    <message>
        <source>パスワードをデスクトップの鍵束に保管する(&amp;K)</source>
        <translation>&amp;Keep the password in the desktop&apos;s keyring</translation>
    </message>
    <message>
        <source>サーバー(&amp;S):</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>ユーザー名(&amp;U):</source>
        <translation>&amp;User name:</translation>
    </message>
    <message>
        <source>パスワード(&amp;P):</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>カレンダーを探す(&amp;F)</source>
        <translation>&amp;Find Calendars</translation>
    </message>
    <message>
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>表示先</source>
        <translation>Shown as</translation>
    </message>
    <message>
        <source>分類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>サーバーのアドレスを入力してください。</source>
        <translation>Please enter the address of the server.</translation>
    </message>
    <message>
        <source>カレンダーを探しています...</source>
        <translation>Looking for calendars...</translation>
    </message>
    <message>
        <source>カレンダーを見つけられませんでした: </source>
        <translation>No calendars could be found: </translation>
    </message>
    <message>
        <source>このアカウントにはカレンダーがありません。</source>
        <translation>This account has no calendars.</translation>
    </message>
    <message>
        <source>%1 個のカレンダーが見つかりました。表示するものを選んでください。</source>
        <translation>%1 calendar(s) found. Choose those to show.</translation>
    </message>
    <message>
        <source>フォルダーのカレンダー</source>
        <translation>Calendar Folder</translation>
    </message>
    <message>
        <source>購読するカレンダー</source>
        <translation>Calendar Subscription</translation>
    </message>
    <message>
        <source>変えないときは空のまま</source>
        <translation>leave empty to keep it</translation>
    </message>
    <message>
        <source>名前(&amp;N):</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>フォルダー(&amp;F):</source>
        <translation>&amp;Folder:</translation>
    </message>
    <message>
        <source>アドレス(&amp;A):</source>
        <translation>&amp;Address:</translation>
    </message>
    <message>
        <source>表示先(&amp;T):</source>
        <translation>Shown &amp;as:</translation>
    </message>
    <message>
        <source>分類(&amp;C):</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>オンラインのカレンダー</source>
        <translation>Online Calendars</translation>
    </message>
    <message>
        <source>カレンダーのフォルダー (vdir)</source>
        <translation>Calendar Folder (vdir)</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>最後の取得</source>
        <translation>Last fetched</translation>
    </message>
    <message>
        <source>CalDAV アカウントを追加(&amp;D)...</source>
        <translation>Add a Cal&amp;DAV Account...</translation>
    </message>
    <message>
        <source>購読アドレスを追加(&amp;S)...</source>
        <translation>Add a &amp;Subscription...</translation>
    </message>
    <message>
        <source>フォルダーを追加(&amp;F)...</source>
        <translation>Add a &amp;Folder...</translation>
    </message>
    <message>
        <source>編集(&amp;E)...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message>
        <source>削除(&amp;R)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>今すぐ更新(&amp;U)</source>
        <translation>Refresh &amp;Now</translation>
    </message>
    <message>
        <source>未取得</source>
        <translation>not yet fetched</translation>
    </message>
    <message>
        <source>%1 (%2 件)</source>
        <translation>%1 (%2 records)</translation>
    </message>
    <message>
        <source>パスワードを保管できませんでした。この間だけ覚えておき、次回は尋ねます: </source>
        <translation>The password could not be kept. It is remembered for this session and asked for next time: </translation>
    </message>
    <message>
        <source>オンラインのカレンダーは %1 個までです。</source>
        <translation>A calendar holds at most %1 online calendars.</translation>
    </message>
    <message>
        <source>オンラインのカレンダーの追加</source>
        <translation>Add Online Calendar</translation>
    </message>
    <message>
        <source>オンラインのカレンダーの変更</source>
        <translation>Change Online Calendar</translation>
    </message>
    <message>
        <source>オンラインのカレンダーの削除</source>
        <translation>Remove Online Calendar</translation>
    </message>
    <message>
        <source>http://、https://、webcal:// のアドレスか、あるフォルダーを入力してください。</source>
        <translation>Please enter an http://, https:// or webcal:// address, or a folder that exists.</translation>
    </message>
    <message>
        <source>ほかに %1 件の注意があります。</source>
        <translation>%1 more notes.</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>開けません</source>
        <translation>cannot be opened</translation>
    </message>
    <message>
        <source>読み込めません</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>保存できません</source>
        <translation>cannot be saved</translation>
    </message>
    <message>
        <source>カレンダーファイルではありません（通常のファイルではありません）</source>
        <translation>not a calendar file (not a regular file)</translation>
    </message>
    <message>
        <source>%1 バイトあり、カレンダーファイルにしては大きすぎます</source>
        <translation>%1 bytes, too large for a calendar file</translation>
    </message>
    <message>
        <source>カレンダーとして読み込めません: </source>
        <translation>cannot be read as a calendar: </translation>
    </message>
    <message>
        <source>書き出せません</source>
        <translation>cannot be written</translation>
    </message>
    <message>
        <source>他のユーザーが共有フォルダーに置いたシンボリックリンクです</source>
        <translation>it is a symbolic link another user placed in a shared folder</translation>
    </message>
    <message>
        <source>画像を埋め込めないため保存できません: </source>
        <translation>cannot be saved because a picture cannot be embedded: </translation>
    </message>
    <message>
        <source>フォルダーを読めません（%1）</source>
        <translation>the folder cannot be read (%1)</translation>
    </message>
    <message>
        <source>%1 MB になり、開き直せない大きさのため保存できません。画像の埋め込みをやめてください</source>
        <translation>cannot be saved: at %1 MB it would be too large to open again. Stop embedding the pictures</translation>
    </message>
    <message>
        <source>画像のファイルがありません</source>
        <translation>it holds no picture files</translation>
    </message>
    <message>
        <source>画像のファイルが見つかりません</source>
        <translation>the picture file is not there</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>ファイルまたはフォルダーがありません</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>操作が許可されていません</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>フォルダーです</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>パスの途中にフォルダーでないものがあります</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>シンボリックリンクが多すぎるか、循環しています</source>
        <translation>too many or looping symbolic links</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限を超えています</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>入出力エラーが起きました</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>同じ名前のものがすでにあります</source>
        <translation>something of that name already exists</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>使用中です</source>
        <translation>busy</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>デバイスがありません</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>別のファイルシステムにあります</source>
        <translation>on another file system</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>この名前は使えません</source>
        <translation>this name cannot be used</translation>
    </message>
</context>
<context>
    <name>TemplateGallery</name>
    <message>
        <source>テンプレートから新規作成</source>
        <translation>New from Template</translation>
    </message>
    <message>
        <source>六曜入り 月めくり</source>
        <translation>Monthly with Rokuyō</translation>
    </message>
    <message>
        <source>ひと月一枚の十二枚。日付の下に六曜、節気、雑節を入れ、升には書き込む余白を。家庭や店先の壁掛けに。</source>
        <translation>Twelve sheets, a month each: the rokuyō, solar terms and seasonal days under each date, with room to write in the boxes. For the wall at home or in a shop.</translation>
    </message>
    <message>
        <source>古いプログラムの色と大きさのままの一年一枚。新しいカレンダーはこれで始まります。小さな文字と淡い色があり、見やすさの基準の対象外です。</source>
        <translation>The year on one sheet in the old program&apos;s colours and sizes; a new calendar starts on it. Its small texts and pale colours are outside the legibility rules the other designs keep.</translation>
    </message>
    <message>
        <source>一年を一枚に。淡い帯の 3×4 で、祝日の名前を下の一覧に。冷蔵庫や机の前に。</source>
        <translation>The year on one sheet: light bands, 3×4, the holidays named in the list below. For the fridge or the desk.</translation>
    </message>
    <message>
        <source>横長 4×3</source>
        <translation>Wide 4×3</translation>
    </message>
    <message>
        <source>一年を横長の一枚に。ほぼ正方形の日付の升と、横に祝日の一覧。壁や机の奥の棚に。</source>
        <translation>The year on one landscape sheet: nearly square date cells and the holiday list beside them. For the wall or a shelf.</translation>
    </message>
    <message>
        <source>ひと月一枚の十二枚。大きな日付の升に予定を書き込めます。壁掛けの定番。</source>
        <translation>Twelve sheets, a month each, with large date boxes to write in. The classic wall calendar.</translation>
    </message>
    <message>
        <source>4月から3月までの会計年度を一枚に、和暦の年度で。事務所の予定表に。</source>
        <translation>The fiscal year from April to March on one sheet, titled by the Japanese era. For an office schedule.</translation>
    </message>
    <message>
        <source>学校年度 (4月始まり、日曜始まり)</source>
        <translation>School Year (April start, weeks from Sunday)</translation>
    </message>
    <message>
        <source>4月から翌年3月までの学校の一年を一枚に。週は日曜から。学校の休みを休日に入れると一覧にも載ります。</source>
        <translation>The school year from April to March on one sheet, weeks from Sunday. The school&apos;s own days off, entered as user holidays, are listed too.</translation>
    </message>
    <message>
        <source>卓上 (横、2か月ずつ 6ページ)</source>
        <translation>Desk (landscape, two months a page, 6 pages)</translation>
    </message>
    <message>
        <source>机に立てる卓上カレンダー。2か月ずつ六枚で、祝日は各ページの下に。180 × 150 mm ほどの横長の紙向けで、紙に合わせて伸縮します。</source>
        <translation>A desk calendar to stand up: six sheets of two months, each with its holidays below. Made for landscape paper about 180 × 150 mm; it scales with the paper.</translation>
    </message>
    <message>
        <source>大きな文字 (月めくり)</source>
        <translation>Large Print (monthly)</translation>
    </message>
    <message>
        <source>ひと月一枚の十二枚を、太く大きな数字と強い明暗で。離れた所からも、目の疲れた方にも読みやすく。</source>
        <translation>Twelve sheets, a month each, in large heavy numerals and strong contrast: readable from across the room and for tired eyes.</translation>
    </message>
    <message>
        <source>書き込み (横、月めくり)</source>
        <translation>For Notes (landscape, monthly)</translation>
    </message>
    <message>
        <source>ひと月一枚の横長十二枚。日付は升の上に小さく、残りは書き込みに。家族の予定や当番表に。</source>
        <translation>Twelve landscape sheets, a month each: the date small at the top of each box, the rest for writing. For family plans or duty rosters.</translation>
    </message>
    <message>
        <source>和風 (明朝、和暦)</source>
        <translation>Japanese Style (Mincho, era years)</translation>
    </message>
    <message>
        <source>明朝の文字で、年は和暦の漢数字、月も漢数字で。贈り物や和室に。</source>
        <translation>Mincho type, the year in the era&apos;s kanji and the months in kanji numerals. For gifts or a Japanese room.</translation>
    </message>
    <message>
        <source>デザイン(&amp;D):</source>
        <translation>&amp;Design:</translation>
    </message>
    <message>
        <source>作成</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>クラシック</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>モダン (縦 3×4、祝日一覧)</source>
        <translation>Modern (3×4 portrait, holiday list)</translation>
    </message>
    <message>
        <source>月めくり (1×1、12ページ)</source>
        <translation>Monthly (1×1, 12 pages)</translation>
    </message>
    <message>
        <source>年度 (4月始まり、和暦)</source>
        <translation>Fiscal year (from April, Japanese era)</translation>
    </message>
    <message>
        <source>写真カレンダー (月めくり、表紙付き)</source>
        <translation>Photo calendar (a month a page, with a cover)</translation>
    </message>
    <message>
        <source>写真入り 一年一枚</source>
        <translation>A year on one sheet with a photo</translation>
    </message>
    <message>
        <source>ひと月一枚の十二枚に、それぞれの月の写真を上半分に。写真の表紙が付きます。家族の写真で作る贈り物に。写真はフォルダーから名前の順に月へ入ります。</source>
        <translation>Twelve pages, a month each, with that month&apos;s photo on the upper half, and a photo cover. A gift made of family photos. Photos from a folder go to the months in name order.</translation>
    </message>
    <message>
        <source>一年を一枚に、上に横長の写真を一枚。お店や家族の一年の写真を飾る壁掛けに。</source>
        <translation>A year on one sheet under one wide photo. A wall calendar for a shop&apos;s or a family&apos;s photo of the year.</translation>
    </message>
</context>
<context>
    <name>TextElementPage</name>
    <message>
        <source>祝日の印(&amp;K)</source>
        <translation>Holiday mar&amp;k</translation>
    </message>
    <message>
        <source>色だけ</source>
        <translation>Colour only</translation>
    </message>
    <message>
        <source>太字</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>下線</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>丸</source>
        <translation>Circle</translation>
    </message>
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
