<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>dashboard::ApnChoiceDialog</name>
    <message>
        <source>Access point</source>
        <translation>نقطة الوصول</translation>
    </message>
    <message>
        <source>%1 has several access points to the internet. Which one is for your SIM? The dashboard remembers the choice.</source>
        <translation>لدى %1 عدة نقاط وصول إلى الإنترنت. أيها لشريحة SIM الخاصة بك؟ تتذكر لوحة التحكم اختيارك.</translation>
    </message>
</context>
<context>
    <name>dashboard::DashboardWindow</name>
    <message>
        <source>Modem: ModemManager</source>
        <translation>المودم: ModemManager</translation>
    </message>
    <message>
        <source>Modem: simulated</source>
        <translation>المودم: محاكى</translation>
    </message>
    <message>
        <source>Modem: ModemManager (it was on the system bus at start)</source>
        <translation>المودم: ModemManager (كان على ناقل النظام عند البدء)</translation>
    </message>
    <message>
        <source>Modem: simulated (ModemManager was not on the system bus at start)</source>
        <translation>المودم: محاكى (لم يكن ModemManager على ناقل النظام عند البدء)</translation>
    </message>
    <message>
        <source>ModemManager (org.freedesktop.ModemManager1) is not on the system bus; waiting for it</source>
        <translation>لا يوجد ModemManager (org.freedesktop.ModemManager1) على ناقل النظام؛ في انتظاره</translation>
    </message>
    <message>
        <source>Host application of the main-toolbar plug-in.</source>
        <translation>التطبيق المضيف لإضافة شريط الأدوات الرئيسي.</translation>
    </message>
    <message>
        <source>Qt %1 (built with Qt %2)</source>
        <translation>إصدار Qt %1 (مبني باستخدام Qt %2)</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>الترخيص: %1</translation>
    </message>
    <message>
        <source>Plug-in: %1</source>
        <translation>الإضافة: %1</translation>
    </message>
    <message>
        <source>not loaded</source>
        <translation>غير محمّلة</translation>
    </message>
    <message>
        <source>Verification data:</source>
        <translation>بيانات التحقق:</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no verification data</comment>
        <translation>لا توجد</translation>
    </message>
    <message>
        <source>About maintoolbar-dashboard</source>
        <translation>حول maintoolbar-dashboard</translation>
    </message>
    <message>
        <source>Main toolbar dashboard (modem on ModemManager)</source>
        <translation>لوحة شريط الأدوات الرئيسي (مودم عبر ModemManager)</translation>
    </message>
    <message>
        <source>Main toolbar dashboard (%1)</source>
        <translation>لوحة شريط الأدوات الرئيسي (%1)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;ملف</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;إنهاء</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;عرض</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;مساعدة</translation>
    </message>
    <message>
        <source>&amp;About maintoolbar-dashboard</source>
        <translation>&amp;حول maintoolbar-dashboard</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>اللغة: %1</translation>
    </message>
    <message>
        <source>Current plug-in: %1</source>
        <translation>الإضافة الحالية: %1</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no plug-in</comment>
        <translation>لا شيء</translation>
    </message>
    <message>
        <source>Customisation: %1</source>
        <translation>التخصيص: %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;اللغة</translation>
    </message>
    <message>
        <source>Page: %1</source>
        <translation>الصفحة: %1</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no page</comment>
        <translation>لا شيء</translation>
    </message>
</context>
<context>
    <name>dashboard::FailureText</name>
    <message>
        <source>the connection is not known.</source>
        <translation>الاتصال غير معروف.</translation>
    </message>
    <message>
        <source>a setting of the connection was refused.</source>
        <translation>رُفض أحد إعدادات الاتصال.</translation>
    </message>
    <message>
        <source>you are not allowed to store connections.</source>
        <translation>لا يُسمح لك بحفظ الاتصالات.</translation>
    </message>
    <message>
        <source>The PIN was not taken</source>
        <translation>لم يُقبل رمز PIN</translation>
    </message>
    <message>
        <source>The PUK was not taken</source>
        <translation>لم يُقبل رمز PUK</translation>
    </message>
    <message>
        <source>the code was wrong.</source>
        <translation>كان الرمز خاطئًا.</translation>
    </message>
    <message>
        <source>the SIM card wants its PIN or PUK.</source>
        <translation>تطلب بطاقة SIM رمز PIN أو PUK.</translation>
    </message>
    <message>
        <source>the SIM card is blocked.</source>
        <translation>بطاقة SIM محظورة.</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>تعذّر الاتصال</translation>
    </message>
    <message>
        <source>Could not disconnect</source>
        <translation>تعذّر قطع الاتصال</translation>
    </message>
    <message>
        <source>The USSD request was not answered</source>
        <translation>لم تتم الإجابة عن طلب USSD</translation>
    </message>
    <message>
        <source>The USSD answer was not taken</source>
        <translation>لم يُقبل رد USSD</translation>
    </message>
    <message>
        <source>The USSD session could not be ended</source>
        <translation>تعذّر إنهاء جلسة USSD</translation>
    </message>
    <message>
        <source>the system bus cannot be reached.</source>
        <translation>لا يمكن الوصول إلى ناقل النظام.</translation>
    </message>
    <message>
        <source>ModemManager is not running.</source>
        <translation>ModemManager لا يعمل.</translation>
    </message>
    <message>
        <source>ModemManager left the system bus before it answered.</source>
        <translation>غادر ModemManager ناقل النظام قبل أن يجيب.</translation>
    </message>
    <message>
        <source>there is no modem.</source>
        <translation>لا يوجد مودم.</translation>
    </message>
    <message>
        <source>ModemManager did not answer in time.</source>
        <translation>لم يُجب ModemManager في الوقت المحدد.</translation>
    </message>
    <message>
        <source>you are not allowed to do this.</source>
        <translation>ليس لديك إذن بذلك.</translation>
    </message>
    <message>
        <source>the modem is not ready for it.</source>
        <translation>المودم ليس جاهزًا لذلك.</translation>
    </message>
    <message>
        <source>the modem is busy with another request.</source>
        <translation>المودم مشغول بطلب آخر.</translation>
    </message>
    <message>
        <source>the modem does not support it.</source>
        <translation>المودم لا يدعم ذلك.</translation>
    </message>
    <message>
        <source>the SIM card is missing, locked or not usable.</source>
        <translation>بطاقة SIM مفقودة أو مقفلة أو غير صالحة للاستخدام.</translation>
    </message>
    <message>
        <source>the network or the modem refused it.</source>
        <translation>رفضت الشبكة أو المودم ذلك.</translation>
    </message>
    <message>
        <source>the network did not take the call.</source>
        <translation>لم تقبل الشبكة الاتصال.</translation>
    </message>
    <message>
        <source>the modem reported an error.</source>
        <translation>أبلغ المودم عن خطأ.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1: what was asked (&quot;Could not connect&quot;), %2: why it did not happen</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>dashboard::LogPane</name>
    <message>
        <source>Plug-in log</source>
        <translation>سجل الإضافة</translation>
    </message>
    <message>
        <source>Filter, e.g. onTriggeredConfigItems</source>
        <translation>تصفية، مثلاً onTriggeredConfigItems</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Addresses the plug-in opened</source>
        <translation>العناوين التي فتحتها الإضافة</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>فتح في المتصفح</translation>
    </message>
    <message>
        <source>Also hand every address to the desktop&apos;s browser</source>
        <translation>تمرير كل عنوان أيضاً إلى متصفح سطح المكتب</translation>
    </message>
    <message>
        <source>&amp;Addresses the plug-in opened</source>
        <translation>&amp;العناوين التي فتحتها الإضافة</translation>
    </message>
</context>
<context>
    <name>dashboard::ModemHomePage</name>
    <message>
        <source>NetworkManager connection</source>
        <translation>اتصال NetworkManager</translation>
    </message>
    <message>
        <source>IPv4 addresses</source>
        <translation>عناوين IPv4</translation>
    </message>
    <message>
        <source>IPv6 addresses</source>
        <translation>عناوين IPv6</translation>
    </message>
    <message>
        <source>DNS servers</source>
        <translation>خوادم DNS</translation>
    </message>
    <message>
        <source>NetworkManager is not running</source>
        <translation>خدمة NetworkManager لا تعمل</translation>
    </message>
    <message>
        <source>the modem is not managed by NetworkManager</source>
        <translation>لا يدير NetworkManager المودم</translation>
    </message>
    <message>
        <source>%1 (activating)</source>
        <translation>%1 (قيد التفعيل)</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>الشركة المصنّعة</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>الطراز</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>المشغّل</translation>
    </message>
    <message>
        <source>Operator id</source>
        <translation>معرّف المشغّل</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>التسجيل</translation>
    </message>
    <message>
        <source>Access technology</source>
        <translation>تقنية الوصول</translation>
    </message>
    <message>
        <source>Signal quality</source>
        <translation>جودة الإشارة</translation>
    </message>
    <message>
        <source>IMSI</source>
        <translation>IMSI</translation>
    </message>
    <message>
        <source>Own number</source>
        <translation>الرقم الخاص</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>عنوان IP</translation>
    </message>
    <message>
        <source>not registered</source>
        <translation>غير مسجّل</translation>
    </message>
    <message>
        <source>home network</source>
        <translation>الشبكة المحلية</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>جارٍ البحث</translation>
    </message>
    <message>
        <source>denied</source>
        <translation>مرفوض</translation>
    </message>
    <message>
        <source>roaming</source>
        <translation>تجوال</translation>
    </message>
    <message>
        <source>emergency calls only</source>
        <translation>مكالمات الطوارئ فقط</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>none</source>
        <translation>لا شيء</translation>
    </message>
    <message>
        <source>other</source>
        <translation>أخرى</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>فشل</translation>
    </message>
    <message>
        <source>SIM locked</source>
        <translation>شريحة SIM مقفلة</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>معطّل</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>disconnecting</source>
        <translation>جارٍ قطع الاتصال</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>جارٍ الاتصال</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>ModemManager is not running</source>
        <translation>خدمة ModemManager لا تعمل</translation>
    </message>
    <message>
        <source>no modem</source>
        <translation>لا يوجد مودم</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1٪</translation>
    </message>
    <message>
        <source>initializing</source>
        <translation>قيد التهيئة</translation>
    </message>
    <message>
        <source>SIM lock</source>
        <translation>قفل شريحة SIM</translation>
    </message>
    <message>
        <source>Access point</source>
        <translation>نقطة الوصول</translation>
    </message>
    <message>
        <source>Enter the SIM&apos;s code…</source>
        <translation>أدخل رمز شريحة SIM…</translation>
    </message>
    <message>
        <source>%1 (from the configuration)</source>
        <translation>%1 (من الإعدادات)</translation>
    </message>
    <message>
        <source>%1 (from the provider database: %2, %3)</source>
        <translation>%1 (من قاعدة بيانات المزوّدين: %2، %3)</translation>
    </message>
    <message>
        <source>%1 (your choice for %2: %3)</source>
        <translation>%1 (اختيارك لـ %2: %3)</translation>
    </message>
    <message>
        <source>none: no setting and no entry in the provider database</source>
        <translation>لا شيء: لا إعداد ولا مدخل في قاعدة بيانات المزوّدين</translation>
    </message>
    <message>
        <source>blocked: no tries left for the %1</source>
        <translation>محظورة: لم تبق أي محاولة لرمز %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 wanted, %n tries left</source>
        <translation>
            <numerusform>مطلوب رمز %1، لم تبق أي محاولة</numerusform>
            <numerusform>مطلوب رمز %1، بقيت محاولة واحدة</numerusform>
            <numerusform>مطلوب رمز %1، بقيت محاولتان</numerusform>
            <numerusform>مطلوب رمز %1، بقيت %n محاولات</numerusform>
            <numerusform>مطلوب رمز %1، بقيت %n محاولة</numerusform>
            <numerusform>مطلوب رمز %1، بقيت %n محاولة</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 wanted</source>
        <translation>مطلوب رمز %1</translation>
    </message>
    <message>
        <source>%1 wanted, last try</source>
        <translation>مطلوب رمز %1، المحاولة الأخيرة</translation>
    </message>
</context>
<context>
    <name>dashboard::PluginPages</name>
    <message>
        <source>Connection overview: network, signal and the data session.</source>
        <translation>نظرة عامة على الاتصال: الشبكة والإشارة وجلسة البيانات.</translation>
    </message>
    <message>
        <source>Traffic of the current session and of this month.</source>
        <translation>حركة البيانات في الجلسة الحالية وفي هذا الشهر.</translation>
    </message>
    <message>
        <source>Text messages on the SIM card and on this computer.</source>
        <translation>الرسائل النصية على شريحة SIM وعلى هذا الحاسوب.</translation>
    </message>
    <message>
        <source>The phone book of the SIM card.</source>
        <translation>دفتر هاتف شريحة SIM.</translation>
    </message>
    <message>
        <source>Service codes sent to the network and their answers.</source>
        <translation>رموز الخدمة المرسلة إلى الشبكة وردودها.</translation>
    </message>
    <message>
        <source>Network, profile and security settings of the modem.</source>
        <translation>إعدادات الشبكة والملف الشخصي والأمان للمودم.</translation>
    </message>
    <message>
        <source>UI plug-in %1.</source>
        <translation>إضافة الواجهة %1.</translation>
    </message>
    <message>
        <source>Last USSD start: mode %1.</source>
        <translation>آخر بدء لـ USSD: الوضع %1.</translation>
    </message>
    <message>
        <source>The USSD window was opened.</source>
        <translation>فُتحت نافذة USSD.</translation>
    </message>
    <message>
        <source>No USSD session started yet.</source>
        <translation>لم تبدأ أي جلسة USSD بعد.</translation>
    </message>
</context>
<context>
    <name>dashboard::SimCodeDialog</name>
    <message>
        <source>SIM code</source>
        <translation>رمز شريحة SIM</translation>
    </message>
    <message>
        <source>The SIM is blocked: it takes no code any more. Your operator can give you a new SIM.</source>
        <translation>شريحة SIM محظورة: لم تعد تقبل أي رمز. يمكن لمشغّل الشبكة أن يعطيك شريحة جديدة.</translation>
    </message>
    <message>
        <source>Wrong %1.</source>
        <translation>رمز %1 خاطئ.</translation>
    </message>
    <message>
        <source>The PIN was wrong too often: the SIM now wants its PUK.</source>
        <translation>أُدخل رمز PIN خاطئًا مرات كثيرة: تطلب الشريحة الآن رمز PUK.</translation>
    </message>
    <message>
        <source>Enter the %1 and a new PIN for the SIM.</source>
        <translation>أدخل رمز %1 ورمز PIN جديدًا للشريحة.</translation>
    </message>
    <message>
        <source>Enter the %1 of the SIM.</source>
        <translation>أدخل رمز %1 لشريحة SIM.</translation>
    </message>
    <message>
        <source>This is the last try: a wrong %1 blocks the SIM for good.</source>
        <translation>هذه هي المحاولة الأخيرة: رمز %1 خاطئ يحظر الشريحة نهائيًا.</translation>
    </message>
    <message>
        <source>This is the last try: after a wrong %1 the SIM wants its PUK.</source>
        <translation>هذه هي المحاولة الأخيرة: بعد رمز %1 خاطئ تطلب الشريحة رمز PUK.</translation>
    </message>
    <message numerus="yes">
        <source>%n tries left.</source>
        <translation>
            <numerusform>لم تبق أي محاولة.</numerusform>
            <numerusform>بقيت محاولة واحدة.</numerusform>
            <numerusform>بقيت محاولتان.</numerusform>
            <numerusform>بقيت %n محاولات.</numerusform>
            <numerusform>بقيت %n محاولة.</numerusform>
            <numerusform>بقيت %n محاولة.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>New PIN:</source>
        <translation>رمز PIN الجديد:</translation>
    </message>
    <message>
        <source>New PIN again:</source>
        <translation>رمز PIN الجديد مرة أخرى:</translation>
    </message>
    <message>
        <source>PIN2</source>
        <translation>PIN2</translation>
    </message>
    <message>
        <source>PUK</source>
        <translation>PUK</translation>
    </message>
    <message>
        <source>PUK2</source>
        <translation>PUK2</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>network unblocking code</source>
        <translation>فك حظر الشبكة</translation>
    </message>
    <message>
        <source>network code</source>
        <translation>الشبكة</translation>
    </message>
</context>
<context>
    <name>dashboard::SimulatorPanel</name>
    <message>
        <source>Simulator</source>
        <translation>المحاكي</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>الجهاز</translation>
    </message>
    <message>
        <source>Customisation</source>
        <translation>التخصيص</translation>
    </message>
    <message>
        <source>Customisation name the device reports; the toolbar reads its configuration once, at start-up</source>
        <translation>اسم التخصيص الذي يبلغ عنه الجهاز؛ يقرأ شريط الأدوات إعداداته مرة واحدة عند البدء</translation>
    </message>
    <message>
        <source>IMSI</source>
        <translation>IMSI</translation>
    </message>
    <message>
        <source>Own number</source>
        <translation>الرقم الخاص</translation>
    </message>
    <message>
        <source>Service status</source>
        <translation>حالة الخدمة</translation>
    </message>
    <message>
        <source>Network service status; 2 makes the toolbar query the USSD state a second later</source>
        <translation>حالة خدمة الشبكة؛ القيمة 2 تجعل شريط الأدوات يستعلم عن حالة USSD بعد ثانية</translation>
    </message>
    <message>
        <source>0x102 USSD query ready</source>
        <translation>0x102 استعلام USSD جاهز</translation>
    </message>
    <message>
        <source>Plug-ins</source>
        <translation>الإضافات</translation>
    </message>
    <message>
        <source>USSD plug-in loaded</source>
        <translation>إضافة USSD محمّلة</translation>
    </message>
    <message>
        <source>Dial-up plug-in loaded</source>
        <translation>إضافة الاتصال محمّلة</translation>
    </message>
    <message>
        <source>IMSI dynamic match</source>
        <translation>مطابقة IMSI الديناميكية</translation>
    </message>
    <message>
        <source>bit %1: %2</source>
        <translation>البت %1: %2</translation>
    </message>
    <message>
        <source>USSD window</source>
        <translation>نافذة USSD</translation>
    </message>
    <message>
        <source>0x243 off</source>
        <translation>0x243 إيقاف</translation>
    </message>
    <message>
        <source>0x245 on</source>
        <translation>0x245 تشغيل</translation>
    </message>
    <message>
        <source>USSD state (0x180)</source>
        <translation>حالة USSD (0x180)</translation>
    </message>
    <message>
        <source>Flag %1</source>
        <translation>العلامة %1</translation>
    </message>
    <message>
        <source>State</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Send 0x180</source>
        <translation>إرسال 0x180</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>المضيف</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Toggle connection</source>
        <translation>تبديل الاتصال</translation>
    </message>
    <message>
        <source>0x249 device switch</source>
        <translation>0x249 تبديل الجهاز</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>الإشعار</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>إرسال</translation>
    </message>
    <message>
        <source>Device event</source>
        <translation>حدث الجهاز</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>إطلاق</translation>
    </message>
    <message>
        <source>Network event</source>
        <translation>حدث الشبكة</translation>
    </message>
    <message>
        <source>no status</source>
        <translation>بلا حالة</translation>
    </message>
    <message>
        <source>The SIM&apos;s IMSI; with IMSI dynamic match the toolbar asks the SIM&apos;s flags by it</source>
        <translation>رقم IMSI لبطاقة SIM؛ عند مطابقة IMSI الديناميكية يستعلم به شريط الأدوات عن علامات البطاقة</translation>
    </message>
    <message>
        <source>The SIM&apos;s own number, which the operator pages are opened with</source>
        <translation>الرقم الخاص لبطاقة SIM، الذي تُفتح به صفحات المشغّل</translation>
    </message>
    <message>
        <source>Sends 0x102 (USSD query ready): the toolbar reads the service status beside and queries the USSD state</source>
        <translation>يرسل 0x102 (استعلام USSD جاهز): يقرأ شريط الأدوات حالة الخدمة المجاورة ويستعلم عن حالة USSD</translation>
    </message>
    <message>
        <source>Whether the host has loaded the USSD plug-in; without it the next build of the buttons leaves the USSD commands out</source>
        <translation>هل حمّل المضيف إضافة USSD؛ من دونها يُسقط البناء التالي للأزرار أوامر USSD</translation>
    </message>
    <message>
        <source>Whether the host has loaded the dial-up plug-in; without it the connect button does nothing</source>
        <translation>هل حمّل المضيف إضافة الاتصال؛ من دونها لا يفعل زر الاتصال شيئًا</translation>
    </message>
    <message>
        <source>The SIM&apos;s flags below choose the USSD buttons; read once, when the tool bar is built</source>
        <translation>علامات البطاقة أدناه تختار أزرار USSD؛ تُقرأ مرة واحدة عند بناء شريط الأدوات</translation>
    </message>
    <message>
        <source>Flag bit %1 of the SIM: shows the button of command %2</source>
        <translation>بت العلامة %1 للبطاقة: يُظهر زر الأمر %2</translation>
    </message>
    <message>
        <source>Flag bit %1 of the SIM: shows the button of the USSD window</source>
        <translation>بت العلامة %1 للبطاقة: يُظهر زر نافذة USSD</translation>
    </message>
    <message>
        <source>Sends 0x243 (USSD unavailable): the USSD buttons of a dynamically matched SIM go</source>
        <translation>يرسل 0x243 (USSD غير متاح): تختفي أزرار USSD لبطاقة مطابَقة ديناميكيًا</translation>
    </message>
    <message>
        <source>Sends 0x245 (USSD available): the SIM&apos;s flags choose the USSD buttons again</source>
        <translation>يرسل 0x245 (USSD متاح): تختار علامات البطاقة أزرار USSD من جديد</translation>
    </message>
    <message>
        <source>Flag %1 of the USSD state record that 0x180 carries</source>
        <translation>العلامة %1 في سجل حالة USSD الذي يحمله 0x180</translation>
    </message>
    <message>
        <source>The USSD state of the record that 0x180 carries</source>
        <translation>حالة USSD في السجل الذي يحمله 0x180</translation>
    </message>
    <message>
        <source>Sends 0x180 (USSD state) with the record above: it enables and disables the USSD buttons</source>
        <translation>يرسل 0x180 (حالة USSD) مع السجل أعلاه: يفعّل أزرار USSD ويعطّلها</translation>
    </message>
    <message>
        <source>The language the button beside switches the host to</source>
        <translation>اللغة التي يحوّل إليها الزر المجاور المضيف</translation>
    </message>
    <message>
        <source>Switches the host&apos;s language, then sends 0x140 (language changed): the toolbar makes its texts and icons again</source>
        <translation>يغيّر لغة المضيف ثم يرسل 0x140 (تغيّرت اللغة): يعيد شريط الأدوات إنشاء نصوصه وأيقوناته</translation>
    </message>
    <message>
        <source>The dial-up plug-in connects or disconnects; the host then sends 0x211 (connection changed)</source>
        <translation>تتصل إضافة الاتصال أو تقطع الاتصال؛ ثم يرسل المضيف 0x211 (تغيّر الاتصال)</translation>
    </message>
    <message>
        <source>Sends 0x249 (device switched): the toolbar makes every button again for the customisation the device reports</source>
        <translation>يرسل 0x249 (تبدّل الجهاز): يعيد شريط الأدوات إنشاء كل زر وفق التخصيص الذي يبلغ عنه الجهاز</translation>
    </message>
    <message>
        <source>A notification without data, by its code and name</source>
        <translation>إشعار بلا بيانات، برمزه واسمه</translation>
    </message>
    <message>
        <source>Sends the notification chosen beside</source>
        <translation>يرسل الإشعار المختار بجانبه</translation>
    </message>
    <message>
        <source>The device event&apos;s number; 6601 (device ready) makes the toolbar ask for the USSD state, others are only logged</source>
        <translation>رقم حدث الجهاز؛ الرقم 6601 (الجهاز جاهز) يجعل شريط الأدوات يسأل عن حالة USSD، وغيره يُسجَّل فقط</translation>
    </message>
    <message>
        <source>Raises the device event on a thread of the device service, as a device does</source>
        <translation>يطلق حدث الجهاز على خيط من خيوط خدمة الجهاز، كما يفعل الجهاز</translation>
    </message>
    <message>
        <source>The network event&apos;s number; 0, 8 and 9 make the toolbar ask for the USSD state, 4 and 10 carry the status beside, the others are ignored</source>
        <translation>رقم حدث الشبكة؛ الأرقام 0 و8 و9 تجعل شريط الأدوات يسأل عن حالة USSD، والرقمان 4 و10 يحملان الحالة المجاورة، ويُتجاهل الباقي</translation>
    </message>
    <message>
        <source>The service status of events 4 and 10: 2 starts the USSD query, any other asks for the USSD state</source>
        <translation>حالة الخدمة للحدثين 4 و10: القيمة 2 تبدأ استعلام USSD، وأي قيمة أخرى تسأل عن حالة USSD</translation>
    </message>
    <message>
        <source>Raises the network event on a thread of the device service, as the network does</source>
        <translation>يطلق حدث الشبكة على خيط من خيوط خدمة الجهاز، كما تفعل الشبكة</translation>
    </message>
</context>
<context>
    <name>dashboard::UssdPage</name>
    <message>
        <source>(an empty message)</source>
        <translation>(رسالة فارغة)</translation>
    </message>
    <message>
        <source>You</source>
        <translation>أنت</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>الشبكة</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>إرسال</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>إنهاء الجلسة</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Waiting for the network…</source>
        <translation>في انتظار الشبكة…</translation>
    </message>
    <message>
        <source>The network waits for your answer.</source>
        <translation>الشبكة بانتظار إجابتك.</translation>
    </message>
    <message>
        <source>Type a service code, e.g. *100#, and send it.</source>
        <translation>اكتب رمز خدمة، مثل ‎*100#‎، ثم أرسله.</translation>
    </message>
    <message>
        <source>The session ended.</source>
        <translation>انتهت الجلسة.</translation>
    </message>
</context>
</TS>
